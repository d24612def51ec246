#include "FuzzFile.h"
#include "FuzzGame.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"

namespace {

void ResetDefaults()
{
    static const char kZeroes[] = "goal 0\nmin_size 0\nspeed 0\n";
    FuzzFile zeroes(reinterpret_cast<const uint8_t*>(kZeroes), sizeof kZeroes - 1, "zeroes.txt");
    tQuorvLevel::mLoadLevelDefaults(zeroes.mPath());
}

}

// With empty level lists every level is a level of the defaults, so a game of
// each type plays on exactly what the file gave.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ResetDefaults();
    FuzzFile defaults(data, size, "DefaultLevelData.txt");
    tQuorvLevel::mLoadLevelDefaults(defaults.mPath());

    tQuorvGame game;
    FuzzPlayShortGames(game, data, size);
    return 0;
}
