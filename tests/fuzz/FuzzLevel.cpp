#include "FuzzFile.h"
#include "FuzzGame.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"

#include <string>

namespace {

// Modest defaults (a small goal, a quick drop), so that what a level file
// leaves out keeps short games moving and the file's own numbers are what is
// being tried.
void LoadDefaultsOnce()
{
    static const bool loaded = [] {
        const char kDefaults[] = "goal 3\nmin_size 2\nspeed 1000\n";
        FuzzFile defaults(reinterpret_cast<const uint8_t*>(kDefaults), sizeof kDefaults - 1,
                          "DefaultLevelData.txt");
        tQuorvLevel::mLoadLevelDefaults(defaults.mPath());
        return true;
    }();
    (void)loaded;
}

}

// The level file is played as every level of both game types, so whatever
// it says reaches the engine the way a shipped level's numbers do.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    LoadDefaultsOnce();
    FuzzFile level(data, size, "level.txt");
    const std::string list = std::string(level.mPath()) + "\n";
    FuzzFile levelList(reinterpret_cast<const uint8_t*>(list.data()), list.size(), "levels.txt");
    tQuorvGame game;
    game.mLoadArcadeLevelData(levelList.mPath(), nullptr);
    game.mLoadSurvivalLevelData(levelList.mPath(), nullptr);
    FuzzPlayShortGames(game, data, size);
    return 0;
}
