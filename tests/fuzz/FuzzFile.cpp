#include "FuzzFile.h"

#include "TempFolder.h"
#include "WholeFile.h"

#include <string>
#include <string_view>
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
    WriteWholeFile(fPath, std::string_view(reinterpret_cast<const char*>(data), size));
}

FuzzFile::~FuzzFile()
{
    unlink(fPath.c_str());
}
