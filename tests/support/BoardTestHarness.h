#ifndef BOARDTESTHARNESS_H
#define BOARDTESTHARNESS_H

// The world the window tests play in: the real engine with a small set of
// levels written to a temporary folder, a clock that only moves when a test
// moves it, the real sound player on OpenAL's null driver, and high scores in
// the temporary folder, all set up once per test program; and for each test a
// main window of its own under the X display, as start-up leaves it, with blank
// high-score tables. Each test program includes this once, derives its
// fixtures from WindowTest and calls RunWindowTests from its main.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/wx.h>

#include "DialogAnswer.h"
#include "ManualClock.h"
#include "QuorvBoard.h"
#include "QuorvCanvas.h"
#include "QuorvFrame.h"
#include "QuorvPreferences.h"
#include "QuorvUpcomingAtoms.h"
#include "TempFolder.h"
#include "tAtom.h"
#include "tGameDataFiles.h"
#include "tGameSoundFiles.h"
#include "tHighScoresHandler.h"
#include "tQuorvGame.h"
#include "tQuorvHighScore.h"
#include "tRandomNumberGenerator.h"
#include "tSoundPlayer.h"

namespace boardtest {

// --- The world ---------------------------------------------------------------

struct World {
    std::unique_ptr<TempFolder> data;
    QuorvFrame* frame = nullptr;
    QuorvBoard* board = nullptr;
    QuorvUpcomingAtoms* tube = nullptr;
};

inline World& TheWorld()
{
    static World world;
    return world;
}

// Every atom has two bonds, so four atoms in a 2 x 2 square make a molecule
// and an atom between three or four others has to choose. The levels are slow
// enough that no atom drops unless a test moves the clock or presses Space.
// Level 1 has a vertical, a horizontal and a diagonal wall, the first two once
// more with their squares named the other way round (on the bottom row, where
// no test bonds across them), and a block in the corner; a molecule of four
// completes it.
inline void WriteLevels(TempFolder const& folder)
{
    folder.mWrite(tGameDataFiles::kAtomFrequencyFile, "2_bond 1\n");
    folder.mWrite(tGameDataFiles::kLevelDefaultsFile, "goal 1\nmin_size 2\nspeed 60000\n");
    folder.mWrite(
        "walls.txt",
        "name Walls\nwall 3 4 4 4\nwall 3 4 3 5\nwall 6 1 7 2\nwall 6 8 5 8\nwall 3 8 3 7\n"
        "block 9 8\nfreq 2_bond 1\n");
    folder.mWrite("open.txt", "name Open\nfreq 2_bond 1\n");
    folder.mWrite(tGameDataFiles::kArcadeLevelsFile, "walls.txt\nopen.txt\n");
    folder.mWrite(tGameDataFiles::kSurvivalLevelsFile, "open.txt\nwalls.txt\n");
}

inline void StopAllMusic()
{
    for (SoundId track : kMusicTracks)
        gSoundPlayer.mStopSound(track);
}

// Events waiting for the window, paint events included, are handled now.
inline void Pump()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
}

// The services as start-up prepares them, in its order and through its own
// routines, but with the test's clock, seed, levels and data folder.
inline bool SetUpWorld(int* argc, char** argv)
{
    World& world = TheWorld();
    world.data = std::make_unique<TempFolder>("board");
    std::string const dataDir = world.data->mPath();
    setenv("XDG_CONFIG_HOME", dataDir.c_str(), 1);
    setenv("XDG_DATA_HOME", dataDir.c_str(), 1);
    WriteLevels(*world.data);
    ManualClock::mStart();

    // The pictures and sounds are found by relative names, as in the game.
    if (chdir(QUORV_RESOURCES_DIR) != 0)
        return false;
    gSoundPlayer.mInit(argc, argv);
    theRNG.mInit(7);
    theHighScores.mInit(2, 5, dataDir, "A winner is you!", tQuorvHighScore::mQuorvHighScoreObject);
    wxImage::AddHandler(new wxPNGHandler);
    wxString const missingStrip = QuorvCanvas::mLoadBitmaps();
    if (!missingStrip.empty()) {
        std::fprintf(stderr, "missing picture: %s\n", missingStrip.utf8_str().data());
        return false;
    }
    tGameSoundFiles::mPreload(gSoundPlayer, "");
    return tGameDataFiles::mLoad(theGame, dataDir);
}

inline void TearDownWorld()
{
    StopAllMusic();
    TheWorld().data.reset();
}

// Ends any game without a name dialog and brings the board back to its title.
inline void BackToTitle()
{
    if (theGame.mGameActive())
        theGame.mEndGame();
    if (theGame.mGamePaused())
        theGame.mToggleGamePause();
    QuorvFrame::ShowMainMenuButton(false);
    TheWorld().board->DisplayMainMenu();
    StopAllMusic();
    Pump();
}

// A new main window, as start-up makes it, with the settings a test starts
// from: no music, no reticle, arcade games. False when a picture is missing.
inline bool OpenMainWindow()
{
    QuorvPreferences::playMusic = false;
    QuorvPreferences::useReticle = false;
    QuorvPreferences::gameType = kArcadeGame;
    theGame.mSetGameType(kArcadeGame);

    World& world = TheWorld();
    world.frame = new QuorvFrame("Quorvale", wxPoint(50, 50), wxSize(550, 340));
    if (!world.frame->MissingPicture().empty()) {
        std::fprintf(stderr, "missing picture: %s\n",
                     world.frame->MissingPicture().utf8_str().data());
        return false;
    }
    world.board = world.frame->board;
    world.tube = world.frame->upcomingAtoms;
    world.frame->Show();
    world.frame->Raise();
    Pump();
    return true;
}

// Ends any game and closes the window for good before the next one opens.
inline void CloseMainWindow()
{
    World& world = TheWorld();
    if (world.frame == nullptr)
        return;
    if (world.board != nullptr)
        BackToTitle();
    world.frame->Destroy();
    world.frame = nullptr;
    world.board = nullptr;
    world.tube = nullptr;
    // A destroyed window goes at the next idle time; the next test's window
    // must not find it still on the screen.
    wxTheApp->ProcessIdle();
    Pump();
}

// A dialog that no test answers would wait for a click that never comes. It
// is cancelled instead, and said on standard error, unless a test lets
// dialogs show with a ShowDialogs object. Registered first, so asked last.
class UnansweredDialogs : public wxModalDialogHook {
public:
    UnansweredDialogs() { Register(); }
    ~UnansweredDialogs() override { Unregister(); }
    static bool& Showing()
    {
        static bool showing = false;
        return showing;
    }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (Showing())
            return wxID_NONE;
        std::fprintf(stderr, "cancelled a dialog that no test answered: %s\n",
                     dialog->GetTitle().utf8_str().data());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

struct ShowDialogs {
    ShowDialogs() { UnansweredDialogs::Showing() = true; }
    ~ShowDialogs() { UnansweredDialogs::Showing() = false; }
};

// Builds the world under the toolkit, runs `body` in it and takes it down;
// the result is body's, or 1 when the world could not be built.
inline int InWindowWorld(int& argc, char** argv, std::function<int()> const& body)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the window tests need an X display\n");
        return 1;
    }
    int result = 1;
    {
        wxTheApp->CallOnInit();
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        UnansweredDialogs unanswered;
        if (SetUpWorld(&argc, argv))
            result = body();
        else
            std::fprintf(stderr, "the test world could not be built\n");
        CloseMainWindow();
        TearDownWorld();
    }
    wxEntryCleanup();
    return result;
}

// Listing the tests (CTest's discovery, at build time) needs no display.
inline int RunWindowTests(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    return InWindowWorld(argc, argv, [] { return RUN_ALL_TESTS(); });
}

// Every test starts on a main window of its own, as start-up leaves it, and
// with blank high-score tables, so that none depends on what the tests before
// it did to the window or the scores.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenMainWindow());
        frame = TheWorld().frame;
        board = TheWorld().board;
        tube = TheWorld().tube;
        theHighScores.mResetHighScores(0);
        theHighScores.mResetHighScores(1);
    }
    void TearDown() override { CloseMainWindow(); }

    QuorvFrame* frame = nullptr;
    QuorvBoard* board = nullptr;
    QuorvUpcomingAtoms* tube = nullptr;
};

// --- Driving the board ---------------------------------------------------------

// X input arrives in its own time: the event loop runs, idle events
// included, until `done` holds or five seconds have passed.
inline bool WaitFor(std::function<bool()> const& done)
{
    for (int i = 0; i < 500 && !done(); ++i) {
        Pump();
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    return done();
}

// One idle event straight to a view; true when it asked for more.
inline bool Idle(wxWindow* view)
{
    wxIdleEvent event;
    event.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(event);
    return event.MoreRequested();
}

inline void Key(int code)
{
    QuorvBoard* board = TheWorld().board;
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(board);
    board->GetEventHandler()->ProcessEvent(event);
}

inline void Mouse(wxEventType type, int x, int y)
{
    QuorvBoard* board = TheWorld().board;
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(board);
    board->GetEventHandler()->ProcessEvent(event);
}

inline wxSize Square()
{
    return QuorvCanvas::squareSize;
}

// A click in the middle of a square.
inline void ClickSquare(int column, int row)
{
    wxSize const s = Square();
    Mouse(wxEVT_LEFT_DOWN, column * s.x + s.x / 2, row * s.y + s.y / 2);
}

// A command as the menu or a picture button delivers it, through the main
// window's event table.
inline void Command(wxEventType type, int id)
{
    QuorvFrame* frame = TheWorld().frame;
    wxCommandEvent event(type, id);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

// Drops atoms into the tube until it holds `count`.
inline void FillTube(unsigned count)
{
    while (theGame.mUpcomingAtoms().size() < count) {
        size_t before = theGame.mUpcomingAtoms().size();
        Key(WXK_SPACE);
        if (theGame.mUpcomingAtoms().size() == before)
            break;
    }
}

// Places an atom on each square, in order, dropping each one first.
inline void Place(std::initializer_list<wxPoint> squares)
{
    for (wxPoint const& square : squares) {
        FillTube(1);
        ClickSquare(square.x, square.y);
    }
}

// Chains in the even columns, shorter ones in the odd columns, then an atom at
// the top of column 1 between three free ends: about eighty atoms, seventy
// bonds, and a bond choice, in a game just started.
inline void CrowdTheBoard()
{
    for (int column = 0; column < 10; column += 2)
        for (int row = 0; row < 9; ++row)
            Place({{column, row}});
    for (int column = 1; column < 10; column += 2)
        for (int row = 1; row < 8; ++row)
            Place({{column, row}});
    Place({{1, 0}});
}

inline tAtom const* AtomAt(int column, int row)
{
    for (tAtom const* atom : theGame.mAtomsOnBoard()) {
        tPoint at = atom->mGetLocation();
        if (at.fX == column && at.fY == row)
            return atom;
    }
    return nullptr;
}

// A new game as the main window starts it.
inline void NewGame(long gameType = kArcadeGame)
{
    theGame.mSetGameType(gameType);
    QuorvFrame::ShowGameButtons(false);
    TheWorld().frame->StartNewGame();
}

// --- Answering the name dialog ---------------------------------------------------

// The labels of every static text in a window, one after the other.
inline wxString StaticTexts(wxWindow* window)
{
    wxString labels;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            labels += text->GetLabel();
        labels += StaticTexts(child);
    }
    return labels;
}

// Answers the name dialog at a game's end with `answer`, `name` typed in;
// remembers what the dialog said and offered.
struct NameDialogAnswer : DialogAnswer<wxTextEntryDialog> {
    NameDialogAnswer(int answer, wxString const& name)
        : DialogAnswer(answer, [this, name](wxTextEntryDialog* dialog) {
              title = dialog->GetTitle();
              offered = dialog->GetValue();
              message = StaticTexts(dialog);
              dialog->SetValue(name);
          })
    {
    }

    wxString title;
    wxString offered;
    wxString message;
};

// --- Screenshots and paints ---------------------------------------------------------

// What the X server shows now of a window, or of the whole screen when there
// is none; nothing is repainted first. The toolkit's own device contexts do
// not capture what GTK 3 has drawn, so the picture comes from the root window.
inline wxImage ScreenOf(wxWindow* window)
{
    std::string const file = TheWorld().data->mPath("screen.png");
    std::string const target = "png:" + file;
    char const* const command[] = {"import", "-silent", "-window", "root", target.c_str(), nullptr};
    if (wxExecute(command, wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0)
        return wxImage();
    wxImage const screen(file, wxBITMAP_TYPE_PNG);
    if (!screen.IsOk() || window == nullptr)
        return screen;
    return screen.GetSubImage(
        wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

// The window repainted, as the X server shows it then.
inline wxImage GrabWindow(wxWindow* window)
{
    window->Refresh();
    window->Update();
    Pump();
    return ScreenOf(window);
}

// Counts the paint events a window gets while the counter lives.
class PaintCounter {
public:
    explicit PaintCounter(wxWindow* window) : window(window)
    {
        window->Bind(wxEVT_PAINT, &PaintCounter::OnPaint, this);
    }
    ~PaintCounter() { window->Unbind(wxEVT_PAINT, &PaintCounter::OnPaint, this); }
    PaintCounter(PaintCounter const&) = delete;
    PaintCounter& operator=(PaintCounter const&) = delete;

    int count = 0;

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++count;
        event.Skip();
    }

    wxWindow* window;
};

inline wxColour Pixel(wxImage const& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A picture's opaque pixels show on the screenshot with their top-left at
// `origin`; transparent ones, and those `ignore` names, are not compared.
// Returns how many differ, and how many were compared in `compared`.
inline int Differences(wxImage const& screen, wxBitmap const& picture, wxPoint origin,
                       int* compared = nullptr,
                       std::function<bool(int, int)> const& ignore = nullptr)
{
    wxImage const image = picture.ConvertToImage();
    int differing = 0, opaque = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // Nearly opaque pixels blend too little of what lies below to
            // matter at the tolerance below.
            if (image.HasAlpha() && image.GetAlpha(x, y) < 250)
                continue;
            if (image.HasMask() && image.IsTransparent(x, y))
                continue;
            int const sx = origin.x + x, sy = origin.y + y;
            if (sx < 0 || sy < 0 || sx >= screen.GetWidth() || sy >= screen.GetHeight())
                continue;
            if (ignore && ignore(sx, sy))
                continue;
            ++opaque;
            wxColour const got = Pixel(screen, sx, sy);
            if (std::abs(image.GetRed(x, y) - got.Red()) > 8
                || std::abs(image.GetGreen(x, y) - got.Green()) > 8
                || std::abs(image.GetBlue(x, y) - got.Blue()) > 8)
                ++differing;
        }
    }
    if (compared != nullptr)
        *compared = opaque;
    return differing;
}

} // namespace boardtest

#endif
