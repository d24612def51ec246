#include "FuzzFile.h"
#include "tQuorvGame.h"

#include <cstdlib>
#include <string>
#include <vector>

// A level list names files by lines; whatever bytes it holds, every entry is
// the prefix and one line's piece without its line feed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string kPrefix = "levels/";
    static const size_t kLongestPiece = 255;
    FuzzFile listFile(data, size, "arcade_levels.txt");
    tQuorvGame game;
    std::vector<std::string> list = {"kept.txt"};
    if (!game.mLoadLevelData(listFile.mPath(), list, kPrefix.c_str()))
        std::abort();
    if (list.front() != "kept.txt")
        std::abort();
    for (size_t i = 1; i < list.size(); ++i) {
        const std::string& entry = list[i];
        if (entry.compare(0, kPrefix.size(), kPrefix) != 0
            || entry.size() > kPrefix.size() + kLongestPiece
            || entry.find('\n') != std::string::npos)
            std::abort();
    }
    if (size == 0 && list.size() != 1)
        std::abort();
    return 0;
}
