// One full repaint of a crowded board while a bond choice is pending, the
// case in which the board repaints on every tick. Runs under an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/frontend/frontend_board_paint_benchmark

#include <benchmark/benchmark.h>

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

using namespace boardtest;

namespace {

struct PaintCounter {
    int count = 0;
    void OnPaint(wxPaintEvent& event)
    {
        ++count;
        event.Skip();
    }
};

// Vertical chains in the even columns, shorter ones in the odd columns, then
// an atom at the top of column 1 between three free ends: about eighty atoms,
// seventy bonds, and a choice.
bool CrowdTheBoard()
{
    NewGame();
    for (int column = 0; column < 10; column += 2)
        for (int row = 0; row < 9; ++row)
            Place({{column, row}});
    for (int column = 1; column < 10; column += 2)
        for (int row = 1; row < 8; ++row)
            Place({{column, row}});
    Place({{1, 0}});
    return theGame.mAtomNeedsBondSet();
}

void BM_RepaintCrowdedBoardDuringBondChoice(benchmark::State& state)
{
    QuorvBoard* board = TheWorld().board;
    PaintCounter counter;
    board->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, &counter);
    Pump();
    counter.count = 0;
    for (auto _ : state) {
        board->Refresh(true, nullptr);
        board->Update();
    }
    board->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, &counter);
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
        if (!CrowdTheBoard()) {
            std::fprintf(stderr, "the crowded board has no bond choice\n");
            return 1;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
