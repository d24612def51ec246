// The engine's two calls that run most: the update, on every idle event of
// the board view, and a placement. Both on a full board of 4-bond atoms, one
// group of ninety that never closes (the edge atoms keep free bonds), so a
// placement in the middle replaces an atom, bonds four neighbours and walks
// the whole group.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "ManualClock.h"
#include "TempFolder.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"
#include "tSoundPlayer.h"

namespace {

class FullBoard {
public:
    FullBoard()
    {
        const std::string level =
            fFolder.mWrite("full.txt", "speed 1000\ngoal 1000\nmin_size 2\nfreq 4_bond 1\n");
        const std::string list = fFolder.mWrite("list.txt", level + "\n");
        // The clock stands still: no drop or bonus step falls due while timing.
        ManualClock::mStart();

        fGame.mLoadArcadeLevelData(list.c_str(), nullptr);
        fGame.mNewGame();
        for (long y = 0; y < BOARD_HEIGHT; ++y) {
            for (long x = 0; x < BOARD_WIDTH; ++x) {
                fGame.mDropNextUpcomingAtom();
                fGame.mPlaceNextAtom(x, y);
            }
        }
        fGame.mDropNextUpcomingAtom();
    }
    ~FullBoard() { ManualClock::mStop(); }

    TempFolder fFolder{"bench"};
    tQuorvGame fGame;
};

void UpdateOnAFullBoard(benchmark::State& state)
{
    FullBoard board;
    for (auto _ : state)
        benchmark::DoNotOptimize(board.fGame.mUpdateGame(false));
    state.counters["atoms"] = static_cast<double>(board.fGame.mAtomsOnBoard().size());
}
BENCHMARK(UpdateOnAFullBoard);

// The same with the two looped effects the update asks about loaded from the
// resources folder, so each tick also asks OpenAL whether they play. Run
// with ALSOFT_DRIVERS=null where there is no sound device.
void UpdateOnAFullBoardWithSounds(benchmark::State& state)
{
    gSoundPlayer.mInit(nullptr, nullptr);
    gSoundPlayer.mPreloadSound(kTestTubeFullSound, QUORV_RESOURCES_DIR "/testtube_full.wav");
    gSoundPlayer.mPreloadSound(kNextAtomOnHoldSound, QUORV_RESOURCES_DIR "/next_atom_on_hold.wav");
    FullBoard board;
    for (auto _ : state)
        benchmark::DoNotOptimize(board.fGame.mUpdateGame(false));
}
BENCHMARK(UpdateOnAFullBoardWithSounds);

// Each placement sends the atom in the middle back to the tube, and the next
// one puts it back, so every iteration does the same work.
void PlaceOnAFullBoard(benchmark::State& state)
{
    FullBoard board;
    for (auto _ : state)
        benchmark::DoNotOptimize(board.fGame.mPlaceNextAtom(4, 4));
    state.counters["atoms"] = static_cast<double>(board.fGame.mAtomsOnBoard().size());
}
BENCHMARK(PlaceOnAFullBoard);

// Reading a level file of 100 MB that names one wall 7.7 million times, as a
// hostile or broken file might; the level keeps that wall once, so what is
// drawn on every paint stays small. The file is written once, to a temporary
// folder.
void ReadLevelOfMillionsOfWalls(benchmark::State& state)
{
    const TempFolder folder("bench");
    const std::string path = folder.mPath("walls.txt");
    {
        std::ofstream out(path);
        const std::string line = "wall 4 3 4 4\n";
        for (long i = 0; i < 100000000 / static_cast<long>(line.size()); ++i)
            out << line;
    }
    size_t walls = 0;
    for (auto _ : state) {
        tQuorvLevel level(path.c_str());
        walls = level.mWalls().size();
    }
    state.counters["walls"] = static_cast<double>(walls);
}
BENCHMARK(ReadLevelOfMillionsOfWalls)->Unit(benchmark::kMillisecond);

}
