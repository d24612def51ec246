// A game through time: starting games and levels, drops, the tube, lives,
// pause, the bonus run-down, level completion and the speed-up interval.

#include "GameTestSupport.h"

#include <algorithm>

using namespace gametest;

namespace {

const char* const kOneBondLevel = "name One\nspeed 1000\ngoal 1\nmin_size 2\nfreq 1_bond 1\n";

std::string BlocksLine(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "block " + std::to_string(i % 10) + " " + std::to_string(8 - i / 10) + "\n";
    return lines;
}

}

class FlowTest : public GameTest {};

TEST_F(FlowTest, NewGamesInvokeTheirCallbacksInOrderAndStartTheFirstLevel)
{
    mLevels(kArcadeGame, {{"a1.txt", "name First\nspeed 900\nblock 2 3\nblock 4 5\n"}});
    mLevels(kSurvivalGame, {{"s1.txt", "name Long\nspeed 800\nblock 1 1\n"}});

    fGame.mSetGameType(kArcadeGame);
    fGame.mNewGame();
    EXPECT_EQ(Calls(), (std::vector<CallbackType>{kBonusPointsCallback, kSizeOfLastMoleculeCallback,
                                                  kMoleculesCompletedCallback, kLevelCallback,
                                                  kScoreCallback, kLivesRemainingCallback}));
    EXPECT_TRUE(fGame.mGameActive());
    EXPECT_EQ(fGame.mCurrentLevel(), 1u);
    EXPECT_EQ(fGame.mLivesRemaining(), 2);
    EXPECT_EQ(fGame.mBonusPoints(), 5000);
    EXPECT_EQ(fGame.mScore(), 0);
    EXPECT_STREQ(fGame.mCurrentLevelName(), "First");
    EXPECT_EQ(mTube(), 0u);
    ASSERT_EQ(fGame.mAtomsOnBoard().size(), 2u);
    EXPECT_EQ(mAt(2, 3)->mType(), kBlockAtom);
    EXPECT_EQ(mAt(4, 5)->mType(), kBlockAtom);

    // A new game in the middle of one starts from scratch.
    mDrop(3);
    Calls().clear();
    fGame.mSetGameType(kSurvivalGame);
    fGame.mNewGame();
    EXPECT_EQ(Calls(), (std::vector<CallbackType>{kMoleculesCompletedCallback, kLevelCallback,
                                                  kScoreCallback, kLivesRemainingCallback}));
    EXPECT_EQ(fGame.mBonusPoints(), 0);
    EXPECT_EQ(fGame.mCurrentLevel(), 1u);
    EXPECT_STREQ(fGame.mCurrentLevelName(), "Long");
    EXPECT_EQ(mTube(), 0u);
    ASSERT_EQ(fGame.mAtomsOnBoard().size(), 1u);
    EXPECT_EQ(mAt(1, 1)->mType(), kBlockAtom);
}

TEST_F(FlowTest, AtomsDropAtOnceThenEveryIntervalWithTheirSound)
{
    mLevels(kArcadeGame, {{"a1.txt", "speed 1000\n"}});
    mStart(kArcadeGame);

    EXPECT_TRUE(fGame.mUpdateGame(false));
    EXPECT_EQ(mTube(), 1u);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kNewAtomSound));

    // Due when the deadline is strictly before now.
    ManualClock::mAdvance(1000);
    fGame.mUpdateGame(false);
    EXPECT_EQ(mTube(), 1u);
    ManualClock::mAdvance(1);
    fGame.mUpdateGame(false);
    EXPECT_EQ(mTube(), 2u);

    // A forced drop comes at once and the next timed one a full interval later.
    ManualClock::mAdvance(400);
    fGame.mDropNextUpcomingAtom();
    EXPECT_EQ(mTube(), 3u);
    EXPECT_EQ(mTimeToNextDrop(), 1001u);
}

TEST_F(FlowTest, FullTubeLoopsItsSoundAndEachOverflowCostsALifeUntilTheThird)
{
    // Survival, so that no bonus step joins the callbacks.
    mLevels(kSurvivalGame, {{"s1.txt", kOneBondLevel}});
    mStart(kSurvivalGame);

    mDrop(4);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));
    mDrop(1);
    EXPECT_EQ(mTube(), 5u);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));

    // A forced drop into a full tube changes nothing.
    mDrop(1);
    EXPECT_EQ(mTube(), 5u);
    EXPECT_EQ(fGame.mLivesRemaining(), 2);

    // Placing takes one atom out; the next update stops the loop.
    fGame.mPlaceNextAtom(0, 0);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));
    fGame.mUpdateGame(false);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));

    // A placement on a movable atom takes one out and puts one back: the
    // tube stays full and so does the sound.
    mDrop(1);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));
    fGame.mPlaceNextAtom(0, 0);
    EXPECT_EQ(mTube(), 5u);
    fGame.mUpdateGame(false);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));

    for (int overflow = 1; overflow <= 3; ++overflow) {
        while (mTube() < 5)
            mDrop(1);
        EXPECT_TRUE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));
        Calls().clear();
        gSoundPlayer.mStopSound(kLostLifeSound);
        ManualClock::mAdvance(1001);
        const bool active = fGame.mUpdateGame(false);
        EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));
        EXPECT_TRUE(gSoundPlayer.mIsPlaying(kLostLifeSound));
        if (overflow < 3) {
            EXPECT_TRUE(active);
            EXPECT_EQ(fGame.mLivesRemaining(), 2 - overflow);
            EXPECT_EQ(mTube(), 0u);
            EXPECT_EQ(Calls(), (std::vector<CallbackType>{kLivesRemainingCallback}));
            // The deadline was left as it was: the tube refills at once.
            fGame.mUpdateGame(false);
            EXPECT_EQ(mTube(), 1u);
        } else {
            EXPECT_FALSE(active);
            EXPECT_FALSE(fGame.mGameActive());
            EXPECT_EQ(Calls(), (std::vector<CallbackType>{kGameEndedCallback}));
            // The tube stays for the game-over screen; nothing more happens.
            EXPECT_EQ(mTube(), 5u);
            EXPECT_FALSE(fGame.mUpdateGame(false));
        }
    }
}

TEST_F(FlowTest, PauseMovesOnlyTheDropDeadline)
{
    mLevels(kArcadeGame, {{"a1.txt", "speed 1000\n"}});
    mStart(kArcadeGame);
    fGame.mUpdateGame(false); // drop; next one due 1000 ms later
    ManualClock::mAdvance(300);
    fGame.mUpdateGame(false);

    EXPECT_TRUE(fGame.mToggleGamePause());
    EXPECT_TRUE(fGame.mGamePaused());
    // While paused the forced drop does nothing.
    fGame.mDropNextUpcomingAtom();
    EXPECT_EQ(mTube(), 1u);
    ManualClock::mAdvance(10000);
    EXPECT_FALSE(fGame.mToggleGamePause());

    // 700 ms were left to the drop; the bonus step due in the pause comes now.
    Calls().clear();
    fGame.mUpdateGame(false);
    EXPECT_EQ(fGame.mBonusPoints(), 4900);
    EXPECT_EQ(Calls(), (std::vector<CallbackType>{kBonusPointsCallback}));
    EXPECT_EQ(mTube(), 1u);
    EXPECT_EQ(mTimeToNextDrop(), 701u);
}

TEST_F(FlowTest, PausingBeforeTheFirstDropStillDropsAtOnceAfterResuming)
{
    mLevels(kArcadeGame, {{"a1.txt", "speed 1000\n"}});
    for (uint32_t start : {10000u, 0x80000010u, 0xFFFFFF00u}) {
        StartClockAt(start);
        mStart(kArcadeGame);
        fGame.mToggleGamePause();
        ManualClock::mAdvance(5000);
        fGame.mToggleGamePause();
        fGame.mUpdateGame(false);
        EXPECT_EQ(mTube(), 1u) << "clock at " << start;
    }
}

TEST_F(FlowTest, ArcadeBonusRunsDownToZeroAndStays)
{
    mLevels(kArcadeGame, {{"a1.txt", "speed 100000\n"}});
    mStart(kArcadeGame);

    ManualClock::mAdvance(2000);
    fGame.mUpdateGame(false);
    EXPECT_EQ(fGame.mBonusPoints(), 5000);
    ManualClock::mAdvance(1);
    fGame.mUpdateGame(false);
    EXPECT_EQ(fGame.mBonusPoints(), 4900);

    for (int step = 0; step < 49; ++step) {
        ManualClock::mAdvance(2001);
        fGame.mUpdateGame(false);
    }
    EXPECT_EQ(fGame.mBonusPoints(), 0);
    Calls().clear();
    ManualClock::mAdvance(10000);
    fGame.mUpdateGame(false);
    EXPECT_EQ(fGame.mBonusPoints(), 0);
    EXPECT_TRUE(Calls().empty());

    mLevels(kSurvivalGame, {{"s1.txt", "speed 100000\n"}});
    mStart(kSurvivalGame);
    ManualClock::mAdvance(10000);
    fGame.mUpdateGame(false);
    EXPECT_EQ(fGame.mBonusPoints(), 0);
}

// The bonus is added at completion and the stray atoms cost 20 points each,
// blocks included; the score never falls below 0.
TEST_F(FlowTest, ArcadeCompletionAddsTheBonusLessTheStrayAtomPenalty)
{
    struct Case {
        int blocks;
        int bonusSteps;
        int goal;
        long score;
    };
    const Case cases[] = {
        {5, 0, 1, 20 + 5000 - 100},
        {20, 47, 1, 0},            // 20 + 300 - 400 is negative
        {1, 50, 2, 40 - 20 + 100}, // penalty above the bonus lowers the score itself
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::string level = std::string(kOneBondLevel) + "speed 1000000\ngoal "
                            + std::to_string(c.goal) + "\n" + BlocksLine(c.blocks);
        tQuorvGame game;
        std::string levelFile = folder.mWrite("a.txt", level);
        std::string list = folder.mWrite("list.txt", levelFile + "\n");
        game.mLoadArcadeLevelData(list.c_str(), nullptr);
        RecordEveryCallback(game);
        game.mNewGame();
        for (int step = 0; step < c.bonusSteps; ++step) {
            ManualClock::mAdvance(2001);
            game.mUpdateGame(false);
        }
        EXPECT_EQ(game.mStrayAtomPenalty(), 20u * c.blocks);
        gSoundPlayer.mPlaySound(kInPlayMusic, true);
        Calls().clear();
        for (int molecule = 0; molecule < c.goal; ++molecule) {
            game.mDropNextUpcomingAtom();
            game.mPlaceNextAtom(2 * molecule, 0);
            game.mDropNextUpcomingAtom();
            game.mPlaceNextAtom(2 * molecule + 1, 0);
        }
        EXPECT_EQ(game.mScore(), c.score) << c.blocks << " blocks";
        // Completion is announced first, then the score is rewritten.
        auto completed = std::find(Calls().begin(), Calls().end(), kArcadeLevelCompletedCallback);
        ASSERT_NE(completed, Calls().end());
        EXPECT_EQ(*std::next(completed), kScoreCallback);
        EXPECT_FALSE(gSoundPlayer.mIsPlaying(kInPlayMusic));
        EXPECT_TRUE(gSoundPlayer.mIsPlaying(kLevelCompleteMusic));
    }
}

TEST_F(FlowTest, AfterTheArcadeListEveryLevelIsADrawnEntryAndTheNumberGoesOn)
{
    mLevels(kArcadeGame, {{"a1.txt", "name A\n"}, {"a2.txt", "name B\n"}, {"a3.txt", "name C\n"}});
    mStart(kArcadeGame);
    fGame.mAdvanceCurrentLevel();
    fGame.mAdvanceCurrentLevel();
    EXPECT_STREQ(fGame.mCurrentLevelName(), "C");

    // Each level past the list takes one draw of the shared generator.
    const char* const names[] = {"A", "B", "C"};
    std::vector<uint32_t> drawn;
    theRNG.mInit(2024);
    for (int level = 4; level < 16; ++level)
        drawn.push_back(theRNG.mUInt() % 3);
    theRNG.mInit(2024);
    std::set<std::string> seen;
    for (int level = 4; level < 16; ++level) {
        fGame.mAdvanceCurrentLevel();
        EXPECT_STREQ(fGame.mCurrentLevelName(), names[drawn[level - 4]]);
        EXPECT_EQ(fGame.mCurrentLevel(), static_cast<unsigned long>(level));
        seen.insert(fGame.mCurrentLevelName());
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(FlowTest, SpeedUpShortensTheIntervalDownTo600)
{
    struct Case {
        long speed;
        int placed;
        int removed;
        uint32_t interval;
    };
    const Case cases[] = {
        {1000, 1, 0, 850}, {1000, 2, 0, 700},  {1000, 3, 0, 600}, {1000, 8, 0, 600},
        {1000, 3, 2, 850}, {1000, 1, 1, 1000}, {500, 1, 0, 600},  {500, 1, 1, 600},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        tQuorvGame game;
        std::string list = folder.mWrite(
            "list.txt", folder.mWrite("a.txt", "speed " + std::to_string(c.speed) + "\n") + "\n");
        game.mLoadArcadeLevelData(list.c_str(), nullptr);
        game.mNewGame();
        for (int i = 0; i < c.placed; ++i)
            game.mApplySpeedUpAtomEffect(false);
        for (int i = 0; i < c.removed; ++i)
            game.mApplySpeedUpAtomEffect(true);

        game.mUpdateGame(false);
        const uint32_t dropped = Now();
        ManualClock::mAdvance(c.interval);
        game.mUpdateGame(false);
        EXPECT_EQ(game.mUpcomingAtoms().size(), 1u)
            << c.speed << " " << c.placed << " " << c.removed;
        ManualClock::mAdvance(1);
        game.mUpdateGame(false);
        EXPECT_EQ(game.mUpcomingAtoms().size(), 2u)
            << c.speed << " " << c.placed << " " << c.removed;
        EXPECT_EQ(Now() - dropped, c.interval + 1);
    }
}

TEST_F(FlowTest, ClearingTheBoardWithoutDeletingStillEmptiesTheTube)
{
    mLevels(kArcadeGame, {{"a1.txt", "speed 1000\nfreq 2_bond 1\n"}});
    mStart(kArcadeGame);
    mDropAndPlace(3, 3);
    tAtom* kept = mAt(3, 3);
    mDrop(3);

    fGame.mClearBoard(false);
    EXPECT_TRUE(fGame.mAtomsOnBoard().empty());
    EXPECT_TRUE(fGame.mCurrentAtomBonds().empty());
    EXPECT_EQ(mTube(), 0u);
    // The board's atom was only forgotten; it is ours to free now.
    EXPECT_EQ(kept->mNumBonds(), 2u);
    EXPECT_EQ(kept->mGetLocation(), tPoint(3, 3));
    delete kept;
}

TEST_F(FlowTest, EndingTheGameStopsTheLoopsAndKeepsTheBoard)
{
    mLevels(kArcadeGame, {{"a1.txt", "speed 1000\nblock 0 0\n"}});
    mStart(kArcadeGame);
    mDrop(5);
    gSoundPlayer.mPlaySound(kNextAtomOnHoldSound, true);
    fGame.mEndGame();
    EXPECT_EQ(Calls(), (std::vector<CallbackType>{kGameEndedCallback}));
    EXPECT_FALSE(fGame.mGameActive());
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kNextAtomOnHoldSound));
    EXPECT_EQ(mTube(), 5u);
    EXPECT_EQ(fGame.mAtomsOnBoard().size(), 1u);
    EXPECT_FALSE(fGame.mUpdateGame(true));
}

// Deadlines are judged across the clock's wrap: the cadence of drops and
// bonus steps is the same wherever the clock stands.
TEST_F(FlowTest, DeadlinesHoldAcrossTheClockWrap)
{
    mLevels(kArcadeGame, {{"a1.txt", "speed 1000\n"}});
    for (uint32_t start : {0x7FFFFF00u, 0xFFFFFC00u, 0xFFFFFFFFu}) {
        StartClockAt(start);
        mStart(kArcadeGame);
        fGame.mUpdateGame(false);
        ASSERT_EQ(mTube(), 1u) << "clock at " << start;
        EXPECT_EQ(mTimeToNextDrop(), 1001u) << "clock at " << start;
        ManualClock::mAdvance(2001 - 1001);
        fGame.mUpdateGame(false);
        EXPECT_EQ(fGame.mBonusPoints(), 4900) << "clock at " << start;
    }
}

TEST_F(FlowTest, AGameWithNoLevelToGiveStillPlaysALevel)
{
    // No arcade list at all: a level of the defaults.
    mStart(kArcadeGame);
    EXPECT_TRUE(fGame.mGameActive());
    EXPECT_STREQ(fGame.mCurrentLevelName(), "");
    EXPECT_TRUE(fGame.mUpdateGame(false));
    EXPECT_EQ(mTube(), 1u);
    fGame.mAdvanceCurrentLevel();
    EXPECT_EQ(fGame.mCurrentLevel(), 2u);

    // A game type the engine does not know: the same.
    fGame.mSetGameType(7);
    fGame.mNewGame();
    EXPECT_STREQ(fGame.mCurrentLevelName(), "");
    EXPECT_TRUE(fGame.mUpdateGame(false));
    EXPECT_EQ(mTube(), 1u);

    // Survival past its last entry stays on the last level, with a new goal.
    mLevels(kSurvivalGame, {{"s1.txt", "name S1\n"}, {"s2.txt", "name S2\nblock 5 5\n"}});
    mStart(kSurvivalGame);
    fGame.mAdvanceCurrentLevel();
    fGame.mAdvanceCurrentLevel();
    fGame.mAdvanceCurrentLevel();
    EXPECT_STREQ(fGame.mCurrentLevelName(), "S2");
    EXPECT_EQ(fGame.mCurrentLevel(), 4u);
    EXPECT_EQ(fGame.mMoleculesCompleted(), 0u);
    // Its block is not stacked on the one already there.
    EXPECT_EQ(fGame.mAtomsOnBoard().size(), 1u);
}

// A survival block may fall where an atom stands: the atom stays, with its
// bonds, and the block is left out; squares off the board are left out too.
TEST_F(FlowTest, SurvivalBlocksNeverLandOnAnOccupiedSquare)
{
    mLevels(kSurvivalGame,
            {{"s1.txt", "freq 2_bond 1\n"},
             {"s2.txt", "block 4 4\nblock 5 4\nblock 6 4\nblock -1 0\nblock 10 3\nblock 0 9\n"}});
    mStart(kSurvivalGame);
    mDropAndPlace(4, 4);
    mDropAndPlace(5, 4);
    tAtom* left = mAt(4, 4);
    tAtom* right = mAt(5, 4);
    ASSERT_EQ(left->mNumBondsFilled(), 1u);

    fGame.mAdvanceCurrentLevel();
    EXPECT_EQ(mAt(4, 4), left);
    EXPECT_EQ(mAt(5, 4), right);
    EXPECT_EQ(left->mNumBondsFilled(), 1u);
    EXPECT_EQ(fGame.mCurrentAtomBonds().size(), 1u);
    ASSERT_NE(mAt(6, 4), nullptr);
    EXPECT_EQ(mAt(6, 4)->mType(), kBlockAtom);
    EXPECT_EQ(fGame.mAtomsOnBoard().size(), 3u);
}

TEST(FlowDeathTest, CallbackSlotsAndLevelAccessorsAreGuarded)
{
    tQuorvGame game;
    EXPECT_DEATH(game.mSetCallbackFunction(8, nullptr),
                 "failed assertion `callbackType < kMaxCallbackFunctions'");
    EXPECT_DEATH(game.mInvokeCallback(8),
                 "failed assertion `callbackType < kMaxCallbackFunctions'");
    EXPECT_DEATH(game.mInvokeCallback(-1), "failed assertion `callbackType >= 0'");
    EXPECT_DEATH(game.mCurrentLevelName(), "failed assertion `fLevelParams'");
    EXPECT_DEATH(game.mGoalToNextLevel(), "failed assertion `fLevelParams'");
    EXPECT_DEATH(game.mMinimumMoleculeSize(), "failed assertion `fLevelParams'");
    EXPECT_EQ(game.mWalls(), nullptr);
}
