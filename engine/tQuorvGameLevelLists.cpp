// The two lists of level file names, read once at start-up.

#include "tQuorvGame.h"

#include <cstdio>

#include "tGameDataFiles.h"

// Appends one entry for each line read, so a second call on the same list adds the entries again;
// a prefix, when given, is joined in front of each entry.
bool tQuorvGame::mLoadLevelData(const char* fileName, std::vector<std::string>& list,
                                const char* prefix)
{
    FILE* file = std::fopen(fileName, "r");
    if (file == nullptr) {
        std::fprintf(stderr, "Error: Could not open levels file: %s.\n", fileName);
        // The list stays as it was.
        return false;
    }
    // A longer line arrives in pieces, one entry each.
    char line[tGameDataFiles::kLineBufferSize];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        std::string entry(line);
        // Only a trailing newline is dropped; a piece of a split line has none, and a blank line
        // still adds an entry.
        if (!entry.empty() && entry.back() == '\n')
            entry.pop_back();
        list.push_back(prefix != nullptr ? prefix + entry : entry);
    }
    std::fclose(file);
    return true;
}

bool tQuorvGame::mLoadArcadeLevelData(const char* fileName, const char* prefix)
{
    return mLoadLevelData(fileName, fArcadeLevels, prefix);
}

bool tQuorvGame::mLoadSurvivalLevelData(const char* fileName, const char* prefix)
{
    return mLoadLevelData(fileName, fSurvivalLevels, prefix);
}
