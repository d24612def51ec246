#include "FuzzFile.h"

#include "TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One folder for the whole run: making and removing one per input would
// dominate the time spent.
const std::string& FuzzFolder()
{
    static const TempFolder folder("fuzz");
    return folder.mPath();
}

}

FuzzFile::FuzzFile(const uint8_t* data, size_t size, const char* name)
    : fFolder(FuzzFolder()),
      fPath(fFolder + "/" + name)
{
    FILE* file = std::fopen(fPath.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

FuzzFile::~FuzzFile()
{
    unlink(fPath.c_str());
}
