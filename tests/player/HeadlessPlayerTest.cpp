// Thousands of whole games through the engine, with its invariants checked
// after every move. Under the sanitizer build this is also the leak and
// memory-error run of the engine.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "TempFolder.h"
#include "tAtom.h"
#include "tGameDataFiles.h"
#include "tHeadlessPlayer.h"
#include "tQuorvGame.h"

namespace {

class SampleLevels {
public:
    SampleLevels() { tHeadlessPlayer::mWriteSampleLevels(fFolder.mPath()); }

    // Each game reads the files afresh; the default table is shared and
    // only ever appended to, so it is emptied first.
    void mLoadInto(tQuorvGame& game) const
    {
        tAtom::mDefaultAtomFrequencies().clear();
        tGameDataFiles::mLoad(game, fFolder.mPath());
    }

private:
    TempFolder fFolder{"headless"};
};

tHeadlessPlayer::Summary Play(uint32_t seed, unsigned long games, unsigned long movesPerGame)
{
    SampleLevels levels;
    tQuorvGame game;
    tHeadlessPlayer player(game, seed);
    levels.mLoadInto(game);
    return player.mPlay(~0ul, games, movesPerGame);
}

}

class HeadlessPlayerTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(HeadlessPlayerTest, WholeGamesKeepEveryInvariant)
{
    const tHeadlessPlayer::Summary summary = Play(GetParam(), 800, 300);
    EXPECT_EQ(summary.failure, "");
    EXPECT_GE(summary.games, 800u);
    // The run went where it should: levels of both types passed, games lost.
    EXPECT_GT(summary.arcadeLevelsPassed, 0u);
    EXPECT_GT(summary.survivalLevelsPassed, 0u);
    EXPECT_GT(summary.gamesLost, 0u);
    EXPECT_GT(summary.molecules, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeadlessPlayerTest, ::testing::Values(1u, 2u, 3u, 4u));

// Strong games on the shipped levels climb past the first half of both lists
// and meet every special atom on the way.
TEST(HeadlessPlayerStrongGamesTest, ClimbDeepIntoTheShippedLevels)
{
    tQuorvGame game;
    tHeadlessPlayer player(game, 5);
    tAtom::mDefaultAtomFrequencies().clear();
    tGameDataFiles::mLoad(game, QUORV_RESOURCES_DIR);
    player.mSetGamesPerStrongGame(1);
    const tHeadlessPlayer::Summary summary = player.mPlay(~0ul, 6, 600);
    EXPECT_EQ(summary.failure, "");
    EXPECT_GT(summary.strongDeepestArcadeLevel, 6u);
    EXPECT_GT(summary.strongDeepestSurvivalLevel, 6u);
    EXPECT_EQ(summary.specialAtomsSeen,
              (std::set<long>{kBonusMultiplierAtom, kHeavyAtom, kMysteryAtom, kClearMoleculeAtom,
                              kSpeedUpAtom, kPauseNewAtomsAtom, kClearBoardAtom, kMorphAtom}));
}

TEST(HeadlessPlayerReplayTest, TheSameSeedReplaysTheSameGames)
{
    const tHeadlessPlayer::Summary first = Play(77, 30, 300);
    const tHeadlessPlayer::Summary second = Play(77, 30, 300);
    ASSERT_EQ(first.failure, "");
    EXPECT_EQ(first.moves, second.moves);
    EXPECT_EQ(first.molecules, second.molecules);
    EXPECT_EQ(first.arcadeLevelsPassed, second.arcadeLevelsPassed);
    EXPECT_EQ(first.survivalLevelsPassed, second.survivalLevelsPassed);
    EXPECT_EQ(first.gamesLost, second.gamesLost);
}
