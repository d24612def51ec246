#include "FuzzGame.h"

#include "tAtom.h"
#include "tHeadlessPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const unsigned long kGames = 4;
const unsigned long kMovesPerGame = 60;

// A default table like the shipped one, so that special atoms and a level's
// "freq defaults" lines have something to draw from.
void FillDefaultAtomFrequencyOnce()
{
    std::vector<long>& table = tAtom::mDefaultAtomFrequencies();
    if (!table.empty())
        return;
    const std::pair<long, int> kCounts[] = {{kOneBondAtom, 10},  {kTwoBondAtom, 10},
                                            {kThreeBondAtom, 6}, {kFourBondAtom, 2},
                                            {kSpecialAtom, 2},   {kExtraSpecialAtom, 2}};
    for (const auto& count : kCounts)
        table.insert(table.end(), count.second, count.first);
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
    FillDefaultAtomFrequencyOnce();
    tHeadlessPlayer player(game, Seed(data, size));
    // A strong game would spend every move of the input on a long climb;
    // short random games try more of what the level says.
    player.mSetGamesPerStrongGame(0);
    const tHeadlessPlayer::Summary summary =
        player.mPlay(kGames * kMovesPerGame, kGames, kMovesPerGame);
    if (!summary.failure.empty()) {
        std::fprintf(stderr, "broken invariant: %s\n", summary.failure.c_str());
        std::abort();
    }
}
