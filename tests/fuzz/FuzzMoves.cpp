#include "ManualClock.h"
#include "tGameDataFiles.h"
#include "tQuorvGame.h"
#include "tQuorvGameInvariants.h"
#include "tRandomNumberGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// The input is a game: its first byte picks the game type, each further byte
// one thing the player does on the shipped levels (a click on a square, a
// wait, a forced drop, a pause, a new game, the end key). The fuzzer steers
// towards sequences that reach new states of the engine, and the engine's
// invariants are checked after every step.

namespace {

// Longer games add little the fuzzer could not reach by other paths, and
// slow every run.
const size_t kMostSteps = 600;

bool gLevelCompletedScreen = false;
tQuorvGameInvariants::BondSet gBondsBeforeLevel;

void NoteLevelCompleted()
{
    gLevelCompletedScreen = true;
}

// A survival level keeps the board: bonds made before its walls came are
// exempt from the wall rule.
void NoteLevelStarted()
{
    gBondsBeforeLevel = tQuorvGameInvariants::mBonds(theGame);
}

void Check(const char* step)
{
    const std::string broken = tQuorvGameInvariants::mCheck(theGame, gBondsBeforeLevel);
    if (!broken.empty()) {
        std::fprintf(stderr, "broken invariant after %s: %s\n", step, broken.c_str());
        std::abort();
    }
}

void Step(uint8_t action)
{
    if (action < 180) {
        // The level-completed screen takes any click as the one that starts
        // the next level.
        if (gLevelCompletedScreen) {
            gLevelCompletedScreen = false;
            theGame.mAdvanceCurrentLevel();
        } else if (!theGame.mGamePaused()) {
            const long square = action % (BOARD_WIDTH * BOARD_HEIGHT);
            theGame.mPlaceNextAtom(square % BOARD_WIDTH, square / BOARD_WIDTH);
        }
        Check("a click");
    } else if (action < 220) {
        ManualClock::mAdvance((action - 180) * 60u);
        if (!gLevelCompletedScreen && !theGame.mGamePaused())
            theGame.mUpdateGame(false);
        Check("a tick");
    } else if (action < 235) {
        theGame.mDropNextUpcomingAtom();
        Check("a forced drop");
    } else if (action < 245) {
        if (!gLevelCompletedScreen && theGame.mGameActive())
            theGame.mToggleGamePause();
        Check("the pause key");
    } else if (action < 250) {
        gLevelCompletedScreen = false;
        theGame.mNewGame();
        Check("a new game");
    } else {
        theGame.mEndGame();
        Check("the end key");
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!tGameDataFiles::mLoad(theGame, QUORV_RESOURCES_DIR))
        std::abort();
    theGame.mSetCallbackFunction(kArcadeLevelCompletedCallback, NoteLevelCompleted);
    theGame.mSetCallbackFunction(kLevelCallback, NoteLevelStarted);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    ManualClock::mStart();
    theRNG.mInit(0);
    gLevelCompletedScreen = false;
    theGame.mSetGameType(data[0] % 2 == 0 ? kArcadeGame : kSurvivalGame);
    theGame.mNewGame();
    Check("the start of a game");
    for (size_t i = 1; i < size && i <= kMostSteps; ++i)
        Step(data[i]);
    theGame.mEndGame();
    return 0;
}
