// The game played for a long while, to show that it is as quick in the last
// minute as in the first: the real application object and its start-up, the
// headless tests' strong player clicking on the board, and the tick rate, the
// heap, the resident memory, the atoms on the board and the board's paints
// sampled as it plays (a fuller board costs more to paint, which leaves less
// time for ticks); the CPU the title screen takes before the game and after
// it.
// Asserts nothing about them: scripts/bench-play.sh runs it under a virtual
// display and prints what it measured. Exits 1 only when the board never
// ticked, that is when nothing was measured.
//
//   frontend_long_play_benchmark [seconds of play, default 600]

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/wx.h>

#include "DialogAnswer.h"
#include "QuorvApp.h"
#include "QuorvBoard.h"
#include "QuorvFrame.h"
#include "tGreedyPlayer.h"
#include "tQuorvGame.h"

namespace {

// --- What is measured ------------------------------------------------------------

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double HeapMegabytes()
{
    struct mallinfo2 const info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double ResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0.0;
}

// --- The player --------------------------------------------------------------------

class LongPlay : public wxEvtHandler {
public:
    LongPlay(QuorvFrame* frame, int playSeconds)
        : frame(frame),
          board(frame->board),
          playSeconds(playSeconds),
          greedy(theGame)
    {
        titleSeconds = std::max(2, std::min(20, playSeconds / 10));
        sampleSeconds = std::max(1, std::min(30, playSeconds / 10));
        board->Bind(wxEVT_IDLE, &LongPlay::OnBoardIdle, this);
        board->Bind(wxEVT_PAINT, &LongPlay::OnBoardPaint, this);
        Bind(wxEVT_TIMER, &LongPlay::OnTimer, this);
        timer.SetOwner(this);
        timer.Start(kStepMs);
        clock.Start();
        phaseStart = 0;
        cpuAtPhaseStart = CpuSeconds();
        std::printf("title %d s, play %d s, title %d s; a sample every %d s\n", titleSeconds,
                    playSeconds, titleSeconds, sampleSeconds);
        std::printf("%8s %10s %9s %9s %6s %7s %6s %9s\n", "time/s", "ticks/s", "heap/MB", "rss/MB",
                    "games", "score", "atoms", "paints/s");
        std::fflush(stdout);
    }

private:
    static constexpr int kStepMs = 150;
    // A bond choice is left waiting this long: the board repaints on every
    // tick meanwhile, the heaviest case of play.
    static constexpr long kChoiceMs = 1500;

    enum Phase { kTitleBefore, kPlay, kEnding, kTitleAfter, kDone };

    void OnBoardIdle(wxIdleEvent& event)
    {
        if (board->GetBoardState() == kBoardPlaying && !theGame.mGamePaused())
            ++ticks;
        event.Skip();
    }

    void OnBoardPaint(wxPaintEvent& event)
    {
        ++paints;
        event.Skip();
    }

    long Elapsed() const { return clock.Time(); }

    void OnTimer(wxTimerEvent&)
    {
        switch (phase) {
        case kTitleBefore:
            if (Elapsed() - phaseStart >= titleSeconds * 1000L) {
                titleCpuBefore = CpuShare();
                StartPhase(kPlay);
                NewGame();
                sampleStart = Elapsed();
                ticks = 0;
                paints = 0;
            }
            break;
        case kPlay:
            Play();
            if (Elapsed() - sampleStart >= sampleSeconds * 1000L)
                Sample();
            if (Elapsed() - phaseStart >= playSeconds * 1000L) {
                theGame.mEndGame();
                StartPhase(kEnding);
            }
            break;
        case kEnding:
            // The board shows the end at its next tick, then the main-menu
            // button leads back to the title.
            if (board->GetBoardState() == kBoardGameOver) {
                Button(kMainMenuButtonId);
                StartPhase(kTitleAfter);
            }
            break;
        case kTitleAfter:
            if (Elapsed() - phaseStart >= titleSeconds * 1000L) {
                titleCpuAfter = CpuShare();
                Report();
                phase = kDone;
                timer.Stop();
                board->Unbind(wxEVT_IDLE, &LongPlay::OnBoardIdle, this);
                board->Unbind(wxEVT_PAINT, &LongPlay::OnBoardPaint, this);
                frame->Close(true);
            }
            break;
        case kDone: break;
        }
    }

    void StartPhase(Phase next)
    {
        phase = next;
        phaseStart = Elapsed();
        cpuAtPhaseStart = CpuSeconds();
    }

    double CpuShare() const
    {
        double const wall = double(Elapsed() - phaseStart) / 1000.0;
        return wall > 0 ? 100.0 * (CpuSeconds() - cpuAtPhaseStart) / wall : 0.0;
    }

    void Button(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(click);
    }

    void Click(tPoint at)
    {
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        wxSize const square = QuorvCanvas::squareSize;
        event.SetPosition(
            wxPoint(int(at.fX) * square.x + square.x / 2, int(at.fY) * square.y + square.y / 2));
        event.SetEventObject(board);
        board->GetEventHandler()->ProcessEvent(event);
    }

    void NewGame()
    {
        ++games;
        Button(kNewGameButtonId);
    }

    void Play()
    {
        switch (board->GetBoardState()) {
        case kBoardGameOver: NewGame(); return;
        case kBoardLevelCompleted: Click(tPoint(0, 0)); return;
        case kBoardPlaying: break;
        default: return;
        }

        if (theGame.mAtomNeedsBondSet()) {
            if (choiceSince < 0)
                choiceSince = Elapsed();
            if (Elapsed() - choiceSince >= kChoiceMs)
                Click(greedy.mOfferedSquare());
            return;
        }
        choiceSince = -1;
        tPoint const square = greedy.mNextSquare();
        if (mSquareOnBoard(square))
            Click(square);
    }

    void Sample()
    {
        long const now = Elapsed();
        double const rate = double(ticks) * 1000.0 / double(now - sampleStart);
        double const seconds = double(now - sampleStart) / 1000.0;
        std::printf("%8.0f %10.0f %9.2f %9.1f %6d %7ld %6zu %9.1f\n",
                    double(now - phaseStart) / 1000.0, rate, HeapMegabytes(), ResidentMegabytes(),
                    games, theGame.mScore(), theGame.mAtomsOnBoard().size(),
                    double(paints) / seconds);
        std::fflush(stdout);
        rates.push_back(rate);
        heaps.push_back(HeapMegabytes());
        ticks = 0;
        paints = 0;
        sampleStart = now;
    }

public:
    // Nothing was measured when the board never ticked.
    bool Played() const
    {
        return !rates.empty() && *std::max_element(rates.begin(), rates.end()) > 0;
    }

private:
    void Report() const
    {
        if (rates.empty())
            return;
        std::printf("ticks/s: first sample %.0f, last %.0f (last/first %.2f)\n", rates.front(),
                    rates.back(), rates.front() > 0 ? rates.back() / rates.front() : 0.0);
        std::printf("heap: first sample %.2f MB, last %.2f MB (%+.2f MB)\n", heaps.front(),
                    heaps.back(), heaps.back() - heaps.front());
        std::printf("title CPU: before the game %.1f %%, after it %.1f %%\n", titleCpuBefore,
                    titleCpuAfter);
        std::fflush(stdout);
    }

    QuorvFrame* frame;
    QuorvBoard* board;
    int playSeconds;
    tGreedyPlayer greedy;
    int titleSeconds;
    int sampleSeconds;
    wxTimer timer;
    wxStopWatch clock;
    Phase phase = kTitleBefore;
    long phaseStart = 0;
    double cpuAtPhaseStart = 0;
    long sampleStart = 0;
    long ticks = 0;
    long paints = 0;
    long choiceSince = -1;
    int games = 0;
    double titleCpuBefore = 0;
    double titleCpuAfter = 0;
    std::vector<double> rates;
    std::vector<double> heaps;
};

} // namespace

// The game's own application object, with the player added once it is up.
class LongPlayApp : public QuorvApp {
public:
    bool OnInit() override
    {
        int const seconds = argc > 1 ? std::atoi(argv[1].utf8_str()) : 600;
        if (!QuorvApp::OnInit())
            return false;
        QuorvFrame* frame = dynamic_cast<QuorvFrame*>(GetTopWindow());
        if (frame == nullptr || seconds <= 0)
            return false;
        decline = std::make_unique<DialogAnswer<>>(wxID_CANCEL);
        player = new LongPlay(frame, seconds);
        return true;
    }

    int OnExit() override
    {
        decline.reset();
        bool const played = player != nullptr && player->Played();
        delete player;
        player = nullptr;
        QuorvApp::OnExit();
        if (!played)
            std::fprintf(stderr, "the game was not played: nothing was measured\n");
        return played ? 0 : 1;
    }

private:
    // A high score would ask for a name; the player declines.
    std::unique_ptr<DialogAnswer<>> decline;
    LongPlay* player = nullptr;
};

int main(int argc, char** argv)
{
    wxApp::SetInstance(new LongPlayApp);
    return wxEntry(argc, argv);
}
