#include "TempFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// The folders not yet removed. Built on first use and destroyed at exit,
// after every static TempFolder made later than it is gone.
class FoldersLeftAtExit {
public:
    ~FoldersLeftAtExit()
    {
        for (const std::string& folder : fFolders) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    void mAdd(const std::string& folder) { fFolders.push_back(folder); }
    void mForget(const std::string& folder)
    {
        fFolders.erase(std::remove(fFolders.begin(), fFolders.end(), folder), fFolders.end());
    }

private:
    std::vector<std::string> fFolders;
};

FoldersLeftAtExit& LeftAtExit()
{
    static FoldersLeftAtExit folders;
    return folders;
}

}

TempFolder::TempFolder(const std::string& what)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("quorv-" + what + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror(pattern.c_str());
        std::abort();
    }
    fPath = pattern;
    LeftAtExit().mAdd(fPath);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(fPath, ignored);
    LeftAtExit().mForget(fPath);
}

std::string TempFolder::mWrite(const std::string& name, const std::string& contents) const
{
    const std::string path = mPath(name);
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}
