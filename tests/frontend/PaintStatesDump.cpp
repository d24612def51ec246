// Screenshots of the main window in a fixed series of states, written as PNG
// files to a folder, so that two builds can be compared pixel for pixel after
// a change to how the window paints (the states and their order are the same
// in every build: the test world's levels, seed and clock). Hand-run, with
// ALSOFT_DRIVERS=null, under xvfb-run -a -s "-screen 0 1280x1024x24":
//   build/tests/frontend/frontend_paint_states_dump <folder>
// then, for each file, `compare -metric AE <a> <b> null:` prints how many
// pixels differ.

#include <algorithm>
#include <cstdio>
#include <string>

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

using namespace boardtest;

namespace {

std::string gFolder;
int gShots = 0;

bool Same(wxImage const& a, wxImage const& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize()
           && std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// The window once its children, such as the status texts and the lives,
// have finished repainting: two screenshots a moment apart agree.
bool Shot(char const* name)
{
    wxImage screen = GrabWindow(TheWorld().frame);
    for (int tries = 0; tries < 20; ++tries) {
        wxMilliSleep(50);
        wxImage const again = GrabWindow(TheWorld().frame);
        bool const settled = Same(screen, again);
        screen = again;
        if (settled)
            break;
    }
    char file[512];
    std::snprintf(file, sizeof file, "%s/%02d-%s.png", gFolder.c_str(), ++gShots, name);
    if (!screen.IsOk() || !screen.SaveFile(file, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "no screenshot for %s\n", file);
        return false;
    }
    std::printf("%s\n", file);
    return true;
}

int Dump()
{
    if (!OpenMainWindow())
        return 1;
    bool ok = true;
    QuorvPreferences::useReticle = true;
    ok &= Shot("title");
    Mouse(wxEVT_MOTION, Square().x * 3 + 5, Square().y * 2 + 5);
    ok &= Shot("title-reticle");
    TheWorld().board->DisplayHelp();
    ok &= Shot("help");
    tQuorvHighScore* entry = new tQuorvHighScore();
    entry->fName = "Ada";
    entry->fScore = 1234;
    entry->fLevel = 3;
    entry->fDate = "01 Jan 2024";
    theHighScores.mSubmitScore(entry, 0);
    TheWorld().board->DisplayHighScores();
    ok &= Shot("high-scores");

    BackToTitle();
    NewGame();
    ok &= Shot("new-game-walls");
    Place({{3, 4}, {4, 4}, {3, 5}});
    FillTube(kMaxUpcomingAtoms);
    ok &= Shot("atoms-by-walls-full-tube");
    Key('p');
    ok &= Shot("paused");
    Key('p');
    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ok &= Shot("level-completed");
    ClickSquare(0, 0);
    CrowdTheBoard();
    ok &= Shot("crowded-bond-choice");
    ManualClock::mAdvance(1000);
    Idle(TheWorld().board);
    ok &= Shot("crowded-bond-choice-moved");
    NameDialogAnswer cancel(wxID_CANCEL, "");
    Key('p');
    Key(WXK_ESCAPE);
    ok &= Shot("game-over");
    BackToTitle();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder for the screenshots>\n", argv[0]);
        return 2;
    }
    gFolder = argv[1];
    if (!gFolder.empty() && gFolder[0] != '/')
        gFolder = wxGetCwd().utf8_string() + "/" + gFolder;
    wxFileName::Mkdir(gFolder, 0777, wxPATH_MKDIR_FULL);
    // The folder is this program's own argument, not the toolkit's.
    int toolkitArgc = 1;
    return InWindowWorld(toolkitArgc, argv, Dump);
}
