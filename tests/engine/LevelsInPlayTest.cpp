// Levels in the engine: hostile numbers never take play off the board, and
// every shipped level can be won by a plain-minded player who places each
// atom the moment it drops.

#include "GameTestSupport.h"
#include "tGameDataFiles.h"
#include "tGreedyPlayer.h"

#include <algorithm>
#include <functional>

using namespace gametest;

namespace {

bool gArcadeLevelCompleted = false;

void ArcadeLevelCompleted()
{
    gArcadeLevelCompleted = true;
}

// One step of the clock: long enough for a drop on every shipped level.
const uint32_t kSlowestDrop = 3000;

class LevelsInPlay : public GameTest {
protected:
    // The shipped data files, found as start-up finds them in its folder.
    const std::string fShipped = tGameDataFiles::mPrefix(QUORV_RESOURCES_DIR);

    // Plays until `done` holds or the game ends; atoms are placed the moment
    // they drop, and the clock moves one drop interval at a time.
    bool mPlayUntil(tQuorvGame& game, const std::function<bool()>& done)
    {
        tGreedyPlayer player(game);
        for (int step = 0; step < 20000 && game.mGameActive(); ++step) {
            if (done())
                return true;
            ManualClock::mAdvance(kSlowestDrop + 1);
            game.mUpdateGame(false);
            if (!player.mPlaceTube())
                ManualClock::mAdvance(1);
        }
        return done();
    }
};

struct tHostileLevel {
    const char* fWhat;
    const char* fText;
    size_t fBlocks;
};

const tHostileLevel kHostileLevels[] = {
    {"zero numbers and blocks just off each edge",
     "speed 0\ngoal 0\nmin_size 0\nblock -1 0\nblock 10 3\nblock 4 -1\nblock 4 9\nblock 2 2\n", 1},
    {"negative numbers, far squares and walls off the board",
     "speed -1500\ngoal -3\nmin_size -2\nblock -2147483648 0\nblock 2147483647 8\n"
     "wall -1 0 0 0\nwall 9 8 10 8\nwall 0 0 5 5\n",
     0},
    {"counts no table can hold and the same square twice",
     "speed 700\ngoal 2\nmin_size 2\nfreq 1_bond 2147483647\nfreq heavy -4\nblock 3 3\nblock 3 3\n",
     1},
};

TEST_F(LevelsInPlay, HostileNumbersNeverTakePlayOffTheBoard)
{
    for (const tHostileLevel& level : kHostileLevels) {
        SCOPED_TRACE(level.fWhat);
        tQuorvGame game;
        const std::string list = fFolder.mWrite("hostile_list.txt", "hostile.txt\n");
        fFolder.mWrite("hostile.txt", level.fText);
        game.mLoadArcadeLevelData(list.c_str(), (fFolder.mPath() + "/").c_str());
        theRNG.mInit(7);
        game.mNewGame();
        EXPECT_EQ(game.mAtomsOnBoard().size(), level.fBlocks);

        for (int step = 0; step < 300 && game.mGameActive(); ++step) {
            ManualClock::mAdvance(theRNG.mUInt() % 3000);
            game.mUpdateGame(false);
            game.mPlaceNextAtom(theRNG.mUInt() % BOARD_WIDTH, theRNG.mUInt() % BOARD_HEIGHT);
            for (const tAtom* atom : game.mAtomsOnBoard())
                ASSERT_TRUE(mSquareOnBoard(atom->mGetLocation()));
            ASSERT_LE(game.mUpcomingAtoms().size(), kMaxUpcomingAtoms);
        }
    }
}

// Winnable means that a plain-minded player who places each atom at once,
// looks no further than the front of the tube and never uses the pause wins
// the level with some of the first seeds; the harder the level, the more
// seeds it takes.
const int kArcadeSeeds = 20;
const int kSurvivalSeeds = 60;

TEST_F(LevelsInPlay, EveryArcadeLevelCanBeWon)
{
    std::vector<std::string> levels;
    ASSERT_TRUE(fGame.mLoadLevelData((fShipped + tGameDataFiles::kArcadeLevelsFile).c_str(), levels,
                                     nullptr));
    ASSERT_GE(levels.size(), 10u);
    tAtom::mDefaultAtomFrequencies().clear();
    tGameDataFiles::mLoadDefaults(fShipped);
    for (const std::string& level : levels) {
        int seed = 1;
        for (; seed <= kArcadeSeeds; ++seed) {
            tQuorvGame game;
            game.mSetCallbackFunction(kArcadeLevelCompletedCallback, ArcadeLevelCompleted);
            game.mLoadArcadeLevelData(fFolder.mWrite("one.txt", level + "\n").c_str(),
                                      fShipped.c_str());
            gArcadeLevelCompleted = false;
            theRNG.mInit(seed);
            game.mNewGame();
            if (mPlayUntil(game, [] { return gArcadeLevelCompleted; }))
                break;
        }
        EXPECT_LE(seed, kArcadeSeeds) << level << " was never won";
    }
}

TEST_F(LevelsInPlay, TheWholeSurvivalClimbCanBeMade)
{
    tAtom::mDefaultAtomFrequencies().clear();
    tGameDataFiles::mLoadDefaults(fShipped);
    const std::string list = fShipped + tGameDataFiles::kSurvivalLevelsFile;
    std::vector<std::string> levels;
    ASSERT_TRUE(fGame.mLoadLevelData(list.c_str(), levels, nullptr));
    ASSERT_GE(levels.size(), 10u);
    unsigned long highest = 0;
    int seed = 1;
    for (; seed <= kSurvivalSeeds; ++seed) {
        tQuorvGame game;
        game.mSetGameType(kSurvivalGame);
        game.mLoadSurvivalLevelData(list.c_str(), fShipped.c_str());
        theRNG.mInit(seed);
        game.mNewGame();
        if (mPlayUntil(game, [&] { return game.mCurrentLevel() > levels.size(); }))
            break;
        highest = std::max(highest, game.mCurrentLevel());
    }
    EXPECT_LE(seed, kSurvivalSeeds) << "no game got past level " << highest;
}

} // namespace
