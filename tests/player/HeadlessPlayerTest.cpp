// Thousands of whole games through the engine, with its invariants checked
// after every move. Under the sanitizer build this is also the leak and
// memory-error run of the engine.

#include <gtest/gtest.h>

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
