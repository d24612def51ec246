#include "FuzzGame.h"

#include "tAtom.h"
#include "tGameDataFiles.h"
#include "tHeadlessPlayer.h"

#include <cstdio>
#include <cstdlib>

namespace {

const unsigned long kGames = 4;
const unsigned long kMovesPerGame = 60;

// The shipped default table, so that special atoms and a level's
// "freq defaults" lines draw from what a player's game draws from.
void LoadDefaultAtomFrequencyOnce()
{
    static const bool loaded = [] {
        tAtom::mLoadDefaultAtomFrequency(
            (tGameDataFiles::mPrefix(QUORV_RESOURCES_DIR) + tGameDataFiles::kAtomFrequencyFile)
                .c_str());
        return !tAtom::mDefaultAtomFrequencies().empty();
    }();
    if (!loaded)
        std::abort();
}

uint32_t Seed(const uint8_t* data, size_t size)
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

}

void FuzzPlayShortGames(tQuorvGame& game, const uint8_t* data, size_t size)
{
    LoadDefaultAtomFrequencyOnce();
    tHeadlessPlayer player(game, Seed(data, size));
    // A strong game may last four times as long as a short one, which is the
    // whole budget of moves here spent on one climb; short random games try
    // more of what the level says.
    player.mSetGamesPerStrongGame(0);
    const tHeadlessPlayer::Summary summary =
        player.mPlay(kGames * kMovesPerGame, kGames, kMovesPerGame);
    if (!summary.failure.empty()) {
        std::fprintf(stderr, "broken invariant: %s\n", summary.failure.c_str());
        std::abort();
    }
}
