/*
 * Builds the paths of the engine's data files from a folder and loads them into the atom table,
 * the level defaults and the game's level lists.
 */
#include "tGameDataFiles.h"

#include "tAtom.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"

std::string tGameDataFiles::mPrefix(const std::string& folder)
{
    // "data" gives "data/"; "data/" and "" stay as they are.
    return folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

void tGameDataFiles::mLoadDefaults(const std::string& folder)
{
    const std::string prefix = mPrefix(folder);
    tAtom::mLoadDefaultAtomFrequency((prefix + kAtomFrequencyFile).c_str());
    tQuorvLevel::mLoadLevelDefaults((prefix + kLevelDefaultsFile).c_str());
}

bool tGameDataFiles::mLoad(tQuorvGame& game, const std::string& folder)
{
    mLoadDefaults(folder);
    const std::string prefix = mPrefix(folder);
    const char* const entries = prefix.empty() ? nullptr : prefix.c_str();
    // Both lists are read even when the first fails.
    const bool arcade = game.mLoadArcadeLevelData((prefix + kArcadeLevelsFile).c_str(), entries);
    const bool survival =
        game.mLoadSurvivalLevelData((prefix + kSurvivalLevelsFile).c_str(), entries);
    return arcade && survival;
}
