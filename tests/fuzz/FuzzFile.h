#ifndef FUZZFILE_H
#define FUZZFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

// The game's readers take file names, so each input is written to a file of
// its own in a private temporary folder first.
class FuzzFile {
public:
    FuzzFile(const uint8_t* data, size_t size, const char* name = "input.txt");
    ~FuzzFile();

    const char* mPath() const { return fPath.c_str(); }
    const std::string& mFolder() const { return fFolder; }

private:
    std::string fFolder;
    std::string fPath;
};

#endif
