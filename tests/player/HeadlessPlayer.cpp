// Plays games without a window and checks the engine after every move.
//   quorv_headless_player [--seed N] [--moves N] [--games N] [--moves-per-game N] [--levels DIR]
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

int Usage()
{
    std::fprintf(stderr,
                 "usage: quorv_headless_player [--seed N] [--moves N] [--games N] "
                 "[--moves-per-game N] [--levels DIR]\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    unsigned long seed = 1;
    unsigned long moves = 200000;
    unsigned long games = 1000000;
    unsigned long movesPerGame = 600;
    std::string levels;
    for (int i = 1; i < argc; ++i) {
        if (ReadNumber(argc, argv, i, "--seed", seed) || ReadNumber(argc, argv, i, "--moves", moves)
            || ReadNumber(argc, argv, i, "--games", games)
            || ReadNumber(argc, argv, i, "--moves-per-game", movesPerGame))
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
        summary = player.mPlay(moves, games, movesPerGame);
    }

    std::printf(
        "games %lu, moves %lu, arcade levels passed %lu, survival levels passed %lu, "
        "games lost %lu, games ended %lu, molecules %lu, highest level %lu\n",
        summary.games, summary.moves, summary.arcadeLevelsPassed, summary.survivalLevelsPassed,
        summary.gamesLost, summary.gamesEnded, summary.molecules, summary.highestLevel);
    if (!summary.failure.empty()) {
        std::fprintf(stderr, "broken invariant: %s\n", summary.failure.c_str());
        return 1;
    }
    return 0;
}
