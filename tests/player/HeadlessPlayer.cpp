// Plays games without a window and checks the engine after every move.
//   quorv_headless_player [--seed N] [--moves N] [--games N] [--moves-per-game N]
//                         [--strong N] [--levels DIR]
// One game in N (--strong, 0 for none) is played by the strong player, which
// climbs to the deep levels.
// Without --levels it plays its own sample levels, written to a temporary
// folder. Exits with status 1 at the first broken invariant, naming the seed,
// game and move that replay it.

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "tGameDataFiles.h"
#include "tAtom.h"
#include "tHeadlessPlayer.h"
#include "tQuorvGame.h"

namespace {

bool ReadNumber(int argc, char** argv, int& i, const char* name, unsigned long& value)
{
    if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc)
        return false;
    char* end = nullptr;
    value = std::strtoul(argv[++i], &end, 10);
    return end && *end == '\0';
}

// The names the level files give the special kinds.
const char* KindName(long kind)
{
    switch (kind) {
    case kBonusMultiplierAtom: return "bonus_mult";
    case kHeavyAtom: return "heavy";
    case kMysteryAtom: return "mystery";
    case kClearMoleculeAtom: return "clear_mol";
    case kSpeedUpAtom: return "speeds_up";
    case kPauseNewAtomsAtom: return "pause_new_atoms";
    case kClearBoardAtom: return "clear_board";
    case kMorphAtom: return "morph";
    default: return "other";
    }
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: quorv_headless_player [--seed N] [--moves N] [--games N] "
                 "[--moves-per-game N] [--strong N] [--levels DIR]\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    unsigned long seed = 1;
    unsigned long moves = 200000;
    unsigned long games = 1000000;
    unsigned long movesPerGame = 600;
    unsigned long strong = tHeadlessPlayer::kDefaultGamesPerStrongGame;
    std::string levels;
    for (int i = 1; i < argc; ++i) {
        if (ReadNumber(argc, argv, i, "--seed", seed) || ReadNumber(argc, argv, i, "--moves", moves)
            || ReadNumber(argc, argv, i, "--games", games)
            || ReadNumber(argc, argv, i, "--moves-per-game", movesPerGame)
            || ReadNumber(argc, argv, i, "--strong", strong))
            continue;
        if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
            levels = argv[++i];
            continue;
        }
        return Usage();
    }

    std::unique_ptr<TempFolder> sampleLevels;
    std::string folder = levels;
    if (levels.empty()) {
        sampleLevels = std::make_unique<TempFolder>("headless");
        folder = sampleLevels->mPath();
        tHeadlessPlayer::mWriteSampleLevels(folder);
    }

    tHeadlessPlayer::Summary summary;
    {
        tHeadlessPlayer player(theGame, static_cast<uint32_t>(seed));
        tGameDataFiles::mLoad(theGame, folder);
        player.mSetGamesPerStrongGame(static_cast<uint32_t>(strong));
        summary = player.mPlay(moves, games, movesPerGame);
    }

    std::printf(
        "games %lu, moves %lu, arcade levels passed %lu, survival levels passed %lu, "
        "games lost %lu, games ended %lu, molecules %lu, highest level %lu, strong games %lu\n",
        summary.games, summary.moves, summary.arcadeLevelsPassed, summary.survivalLevelsPassed,
        summary.gamesLost, summary.gamesEnded, summary.molecules, summary.highestLevel,
        summary.strongGames);
    std::printf(
        "deepest arcade level %lu, deepest survival level %lu, "
        "strong deepest arcade level %lu, strong deepest survival level %lu\n",
        summary.deepestArcadeLevel, summary.deepestSurvivalLevel, summary.strongDeepestArcadeLevel,
        summary.strongDeepestSurvivalLevel);
    std::printf("special atoms seen:");
    for (long kind : summary.specialAtomsSeen)
        std::printf(" %s", KindName(kind));
    std::printf("\n");
    if (!summary.failure.empty()) {
        std::fprintf(stderr, "broken invariant: %s\n", summary.failure.c_str());
        return 1;
    }
    return 0;
}
