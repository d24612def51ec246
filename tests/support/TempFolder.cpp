#include "TempFolder.h"

#include "WholeFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

// The folders not yet removed, each with the process that made it. Built on
// first use and destroyed at exit, after every static TempFolder made later
// than it is gone. A forked child that exits leaves its parent's folders
// alone.
class FoldersLeftAtExit {
public:
    ~FoldersLeftAtExit()
    {
        for (const auto& [folder, owner] : fFolders) {
            std::error_code ignored;
            if (owner == getpid())
                std::filesystem::remove_all(folder, ignored);
        }
    }
    void mAdd(const std::string& folder) { fFolders.emplace_back(folder, getpid()); }
    void mForget(const std::string& folder)
    {
        fFolders.erase(std::remove_if(fFolders.begin(), fFolders.end(),
                                      [&](const auto& made) { return made.first == folder; }),
                       fFolders.end());
    }

private:
    std::vector<std::pair<std::string, pid_t>> fFolders;
};

FoldersLeftAtExit& LeftAtExit()
{
    static FoldersLeftAtExit folders;
    return folders;
}

}

TempFolder::TempFolder(const std::string& what) : fOwner(getpid())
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
    if (getpid() != fOwner)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(fPath, ignored);
    LeftAtExit().mForget(fPath);
}

std::string TempFolder::mWrite(const std::string& name, const std::string& contents) const
{
    const std::string path = mPath(name);
    WriteWholeFile(path, contents);
    return path;
}
