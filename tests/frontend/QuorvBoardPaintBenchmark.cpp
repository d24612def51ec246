// One full repaint of a crowded board while a bond choice is pending, the
// case in which the board repaints on every tick. Runs under an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/frontend/frontend_board_paint_benchmark

#include <benchmark/benchmark.h>

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

using namespace boardtest;

namespace {

bool CrowdTheBoardWithAChoice()
{
    NewGame();
    CrowdTheBoard();
    return theGame.mAtomNeedsBondSet();
}

void BM_RepaintCrowdedBoardDuringBondChoice(benchmark::State& state)
{
    QuorvBoard* board = TheWorld().board;
    PaintCounter counter(board);
    Pump();
    counter.count = 0;
    for (auto _ : state) {
        board->Refresh(true, nullptr);
        board->Update();
    }
    state.counters["paints"] =
        benchmark::Counter(counter.count, benchmark::Counter::kAvgIterations);
    state.counters["atoms"] = double(theGame.mAtomsOnBoard().size());
    state.counters["bonds"] = double(theGame.mCurrentAtomBonds().size());
}
BENCHMARK(BM_RepaintCrowdedBoardDuringBondChoice)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return InWindowWorld(argc, argv, [&] {
        if (!OpenMainWindow())
            return 1;
        if (!CrowdTheBoardWithAChoice()) {
            std::fprintf(stderr, "the crowded board has no bond choice\n");
            return 1;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
