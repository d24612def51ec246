// The game's window played the way a player's input reaches it: key presses
// and clicks made through the X server (its XTest extension), which GTK and
// the toolkit route to the focused window, the menu's shortcuts or a button,
// as they would for a player. Nothing here calls a handler directly.

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

#include <wx/artprov.h>
#include <wx/uiaction.h>

#include "QuorvPrefsDialog.h"

using namespace boardtest;

namespace {

class RealInputTest : public WindowTest {
protected:
    static void Settle()
    {
        for (int i = 0; i < 10; ++i) {
            Pump();
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
    }

    // The keys reach the window that has the X server's keyboard focus; the
    // tests share the display with nothing else, but a dialog that was shown
    // may have had it.
    void Press(int key, int modifiers = wxMOD_NONE)
    {
        frame->Raise();
        input.Char(key, modifiers);
    }

    void Click(wxWindow* window, wxPoint at)
    {
        input.MouseMove(window->ClientToScreen(at));
        input.MouseClick();
    }
    // A button shown a moment ago may not yet be mapped on the X server,
    // which would give the click to whatever lies under it.
    void Click(wxWindow* window)
    {
        Settle();
        Click(window, wxPoint(window->GetSize().x / 2, window->GetSize().y / 2));
    }
    void ClickSquareOfBoard(int column, int row)
    {
        wxSize const s = Square();
        Click(board, wxPoint(column * s.x + s.x / 2, row * s.y + s.y / 2));
    }

    bool Shows(BoardState state)
    {
        return WaitFor([&] { return board->GetBoardState() == state; });
    }

    // The window as the X server shows it now, without a repaint; the whole
    // screen for no window.
    wxUIActionSimulator input;
};

// The screens on which the menu's shortcuts were lost to the board, and one
// where a button last held the focus; each reached as a player reaches it.
TEST_F(RealInputTest, TheMenuShortcutsWorkOnEveryScreen)
{
    struct Screen {
        char const* what;
        std::function<void()> reach;
    };
    Screen const screens[] = {
        {"during a game",
         [&] {
             Click(QuorvFrame::gameButtons[0]);
             ASSERT_TRUE(Shows(kBoardPlaying));
             Press(' ');
             ClickSquareOfBoard(0, 0);
             ASSERT_TRUE(WaitFor([] { return AtomAt(0, 0) != nullptr; }));
         }},
        {"on the title after a game",
         [&] {
             Click(QuorvFrame::gameButtons[0]);
             ASSERT_TRUE(Shows(kBoardPlaying));
             Press(WXK_ESCAPE);
             ASSERT_TRUE(Shows(kBoardGameOver));
             Click(QuorvFrame::mainMenuButton);
             ASSERT_TRUE(Shows(kBoardTitle));
         }},
        {"on the help screen",
         [&] {
             Click(QuorvFrame::gameButtons[2]);
             ASSERT_TRUE(Shows(kBoardHelp));
         }},
    };
    for (Screen const& screen : screens) {
        SCOPED_TRACE(screen.what);
        BackToTitle();
        QuorvPreferences::playMusic = QuorvPreferences::useReticle = false;
        screen.reach();
        bool const inGame = theGame.mGameActive();

        {
            wxString title;
            DialogAnswer<> about(wxID_OK, [&](wxDialog* box) { title = box->GetTitle(); });
            Press('a', wxMOD_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return about.shown == 1; })) << "Ctrl-A";
            EXPECT_EQ(title, "Quorvale v1.02");
        }
        {
            DialogAnswer<QuorvPrefsDialog> preferences(wxID_CANCEL);
            Press(',', wxMOD_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return preferences.shown == 1; })) << "Ctrl-,";
        }
        // A game key is the same key with Ctrl or Alt held: in a game Ctrl-P
        // pauses, Alt-T shows the reticle and Ctrl-M switches the music on;
        // between games they do nothing. The About box that follows shows
        // that each was handled before it.
        {
            DialogAnswer<> about(wxID_OK);
            Press('p', wxMOD_CONTROL);
            Press('t', wxMOD_ALT);
            Press('m', wxMOD_CONTROL);
            Press('a', wxMOD_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return about.shown == 1; }));
            EXPECT_EQ(theGame.mGamePaused(), inGame);
            EXPECT_EQ(QuorvPreferences::useReticle, inGame);
            EXPECT_EQ(QuorvPreferences::playMusic, inGame);
        }
        // The menu's mnemonic opens it; Esc closes it again.
        {
            bool opened = false;
            auto const open = [&](wxMenuEvent& event) {
                opened = true;
                event.Skip();
            };
            frame->Bind(wxEVT_MENU_OPEN, open);
            Press('g', wxMOD_ALT);
            EXPECT_TRUE(WaitFor([&] { return opened; })) << "Alt-G";
            input.Char(WXK_ESCAPE);
            frame->Unbind(wxEVT_MENU_OPEN, open);
        }

        Press('n', wxMOD_CONTROL);
        EXPECT_TRUE(WaitFor([&] { return theGame.mGameActive() && AtomAt(0, 0) == nullptr; }))
            << "Ctrl-N";
        EXPECT_TRUE(Shows(kBoardPlaying));
        if (inGame) {
            EXPECT_EQ(theGame.mAtomsOnBoard().size(), 1u) << "a fresh game, only its block";
        }

        // The board still takes its own keys.
        Press('p');
        EXPECT_TRUE(Shows(kBoardPaused)) << "P after the shortcuts";
    }
}

// Ctrl-A during a game shows the About box itself, with the information icon
// drawn on the screen; Return closes it and the board has the keys again.
TEST_F(RealInputTest, CtrlADuringAGameShowsTheAboutBoxWithItsIcon)
{
    // Looks at the box once it is up, then presses Return for the player. A
    // box that Return does not close is closed after five seconds, and said.
    wxString title;
    wxBitmap icon;
    wxImage screen;
    wxPoint iconAt;
    bool closedByReturn = true;
    wxTimer timeout;
    DialogAnswer<> about(wxID_NONE, [&](wxDialog* dialog) {
        title = dialog->GetTitle();
        WhenShown(dialog, [&, dialog] {
            Pump();
            for (wxWindow* child : dialog->GetChildren())
                if (auto* picture = dynamic_cast<wxStaticBitmap*>(child)) {
                    icon = picture->GetBitmap();
                    iconAt = picture->GetScreenPosition();
                }
            screen = ScreenOf(nullptr);
            dialog->Raise();
            wxUIActionSimulator().Char(WXK_RETURN);
            timeout.Bind(wxEVT_TIMER, [&closedByReturn, dialog](wxTimerEvent&) {
                closedByReturn = false;
                dialog->EndModal(wxID_OK);
            });
            timeout.StartOnce(5000);
        });
    });
    ShowDialogs showing;

    Click(QuorvFrame::gameButtons[0]);
    ASSERT_TRUE(Shows(kBoardPlaying));
    Press('a', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return !title.empty(); }));
    WaitFor([&] { return screen.IsOk(); });
    EXPECT_EQ(title, "Quorvale v1.02");
    EXPECT_TRUE(closedByReturn);

    ASSERT_TRUE(icon.IsOk()) << "the box has an icon";
    ASSERT_TRUE(screen.IsOk());
    wxBitmap const information = wxArtProvider::GetMessageBoxIcon(wxICON_INFORMATION);
    EXPECT_EQ(icon.GetSize(), information.GetSize());
    int compared = 0;
    EXPECT_EQ(Differences(screen, information, iconAt, &compared), 0)
        << "the information icon is on the screen";
    EXPECT_GT(compared, 50);

    Press('p');
    EXPECT_TRUE(Shows(kBoardPaused)) << "P after the About box";
}

TEST_F(RealInputTest, EscLeavesTheHelpAndHighScoreScreensReachedByTheirButtons)
{
    for (int button : {2, 3}) {
        BackToTitle();
        Click(QuorvFrame::gameButtons[button]);
        BoardState const screen = button == 2 ? kBoardHelp : kBoardHighScores;
        ASSERT_TRUE(Shows(screen)) << "button " << button;
        Press(WXK_ESCAPE);
        EXPECT_TRUE(Shows(kBoardTitle)) << "Esc on screen " << screen;
    }
}

// A game started from a screen that shows the main-menu button goes on under
// no button: a click where the button stood reaches the board, and the title
// never comes up over the running game.
TEST_F(RealInputTest, NoMainMenuButtonStaysOverARunningGame)
{
    struct Screen {
        char const* what;
        std::function<void()> reach;
    };
    Screen const screens[] = {
        {"the game over",
         [&] {
             Click(QuorvFrame::gameButtons[0]);
             ASSERT_TRUE(Shows(kBoardPlaying));
             Press(WXK_ESCAPE);
             ASSERT_TRUE(Shows(kBoardGameOver));
         }},
        {"the help screen", [&] { Click(QuorvFrame::gameButtons[2]); }},
        {"the high scores", [&] { Click(QuorvFrame::gameButtons[3]); }},
    };
    for (Screen const& screen : screens) {
        SCOPED_TRACE(screen.what);
        BackToTitle();
        screen.reach();
        ASSERT_TRUE(WaitFor([] { return QuorvFrame::mainMenuButton->IsShown(); }));
        wxRect const button = QuorvFrame::mainMenuButton->GetRect();

        Press('n', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([] { return theGame.mGameActive(); }));
        Click(frame, wxPoint(button.x + button.width / 2, button.y + button.height / 2));
        Settle();
        EXPECT_FALSE(QuorvFrame::mainMenuButton->IsShown());
        EXPECT_EQ(board->GetBoardState(), kBoardPlaying);
        EXPECT_TRUE(theGame.mGameActive());
    }
}

// A click on the board takes the keys back from whatever window held them;
// T then shows the reticle at once, on the square clicked.
TEST_F(RealInputTest, AClickOnTheBoardGivesItTheKeys)
{
    Click(QuorvFrame::gameButtons[0]);
    ASSERT_TRUE(Shows(kBoardPlaying));
    tube->SetFocus();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() != board; }));

    ClickSquareOfBoard(6, 6);
    // The click's own repaint is over before T, so that T has to ask for one.
    Settle();
    Press('t');
    EXPECT_TRUE(WaitFor([] { return QuorvPreferences::useReticle; }));

    wxBitmap* reticle = QuorvCanvas::mLoadBitmap("reticle.png");
    ASSERT_NE(reticle, nullptr);
    // Seen on the screen without a repaint asked for by the test.
    wxSize const s = Square();
    int compared = 0, differing = -1;
    for (int i = 0; i < 20 && differing != 0; ++i) {
        Settle();
        differing = Differences(ScreenOf(board), *reticle, wxPoint(6 * s.x, 6 * s.y), &compared);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(compared, 0);
    delete reticle;
}

// A click beside the board, on anything of the window that is not a button,
// leaves the game's keys with the board: P pauses at once after it.
TEST_F(RealInputTest, AClickAnywhereInTheWindowLeavesTheKeysWithTheBoard)
{
    struct Spot {
        char const* what;
        std::function<wxWindow*()> window;
        wxPoint at;
    };
    // The gap between the board's column and the tube's holds nothing.
    wxPoint const gap(board->GetRect().GetRight() + 9, board->GetRect().GetTop() + 100);
    Spot const spots[] = {
        {"the empty frame", [&] { return frame; }, gap},
        {"the tube", [&] { return tube; }, wxPoint(tube->GetSize().x / 2, 100)},
        {"a status text", [] { return QuorvFrame::scoreText; }, wxPoint(2, 2)},
        {"a life", [] { return QuorvFrame::livesRemainingBitmaps.front(); }, wxPoint(4, 4)},
    };
    for (Spot const& spot : spots) {
        SCOPED_TRACE(spot.what);
        BackToTitle();
        Click(QuorvFrame::gameButtons[0]);
        ASSERT_TRUE(Shows(kBoardPlaying));
        Click(spot.window(), spot.at);
        Settle();
        // Not Press: raising the window could hand the board the focus.
        input.Char('p');
        EXPECT_TRUE(Shows(kBoardPaused));
    }
}

// A dialog of the game holds a running game still until it closes: while the
// About box or the preferences stay open through five drop intervals, no
// atom drops and no life goes, and the board shows the pause screen. After
// the close the next drop comes as late as it was due when the dialog opened.
// A game the player paused stays paused.
TEST_F(RealInputTest, AGameStandsStillUnderADialog)
{
    struct Case {
        char const* what;
        int shortcut;
        int closingKey;
        bool pausedBefore;
    };
    Case const cases[] = {
        {"the About box", 'a', WXK_RETURN, false},
        {"the preferences", ',', WXK_ESCAPE, false},
        {"the About box over a paused game", 'a', WXK_RETURN, true},
    };
    ShowDialogs showing;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        BackToTitle();
        Click(QuorvFrame::gameButtons[0]);
        ASSERT_TRUE(Shows(kBoardPlaying));
        // The first atom drops at once, the next one a minute later.
        ASSERT_TRUE(WaitFor([] { return theGame.mUpcomingAtoms().size() == 1; }));
        if (c.pausedBefore) {
            Press('p');
            ASSERT_TRUE(Shows(kBoardPaused));
        }
        uint32_t const lives = theGame.mLivesRemaining();

        // Looks while the dialog is up, then closes it with its key; one that
        // the key does not close is closed after five seconds, and said.
        bool looked = false, closedByKey = true;
        BoardState under = kBoardTitle;
        size_t tubeUnder = 0;
        uint32_t livesUnder = 0;
        wxTimer timeout;
        DialogAnswer<> dialog(wxID_NONE, [&](wxDialog* shown) {
            WhenShown(shown, [&, shown] {
                for (int i = 0; i < 5; ++i) {
                    ManualClock::mAdvance(60001);
                    Settle();
                }
                under = board->GetBoardState();
                tubeUnder = theGame.mUpcomingAtoms().size();
                livesUnder = theGame.mLivesRemaining();
                looked = true;
                shown->Raise();
                input.Char(c.closingKey);
                timeout.Bind(wxEVT_TIMER, [&closedByKey, shown](wxTimerEvent&) {
                    closedByKey = false;
                    shown->EndModal(wxID_CANCEL);
                });
                timeout.StartOnce(5000);
            });
        });
        Press(c.shortcut, wxMOD_CONTROL);
        // Seen once the dialog's own loop is over: the dialog is gone.
        ASSERT_TRUE(WaitFor([&] { return looked; }));
        timeout.Stop();
        EXPECT_TRUE(closedByKey);
        EXPECT_EQ(under, kBoardPaused);
        EXPECT_EQ(tubeUnder, 1u);
        EXPECT_EQ(livesUnder, lives);

        BoardState const after = c.pausedBefore ? kBoardPaused : kBoardPlaying;
        EXPECT_TRUE(Shows(after));
        EXPECT_EQ(theGame.mGamePaused(), c.pausedBefore);
        ManualClock::mAdvance(59000);
        Settle();
        EXPECT_EQ(theGame.mUpcomingAtoms().size(), 1u) << "the time under the dialog counted";
        ManualClock::mAdvance(2000);
        Settle();
        EXPECT_EQ(theGame.mUpcomingAtoms().size(), c.pausedBefore ? 1u : 2u);
    }
}

// The level-completed screen waits for its click: Space drops no atom into
// the tube there, which would run the finished level's bonus down and fill
// the tube until its warning sounded over the screen.
TEST_F(RealInputTest, SpaceDropsNothingOnTheLevelCompletedScreen)
{
    Click(QuorvFrame::gameButtons[0]);
    ASSERT_TRUE(Shows(kBoardPlaying));
    for (wxPoint const square : {wxPoint(0, 0), wxPoint(1, 0), wxPoint(1, 1), wxPoint(0, 1)}) {
        if (theGame.mUpcomingAtoms().empty())
            Press(' ');
        ASSERT_TRUE(WaitFor([] { return !theGame.mUpcomingAtoms().empty(); }));
        size_t const onBoard = theGame.mAtomsOnBoard().size();
        ClickSquareOfBoard(square.x, square.y);
        ASSERT_TRUE(WaitFor([&] { return theGame.mAtomsOnBoard().size() != onBoard; }));
    }
    ASSERT_TRUE(Shows(kBoardLevelCompleted));
    size_t const inTube = theGame.mUpcomingAtoms().size();

    Press(' ');
    Press(' ');
    Settle();
    EXPECT_EQ(theGame.mUpcomingAtoms().size(), inTube);
    EXPECT_EQ(board->GetBoardState(), kBoardLevelCompleted);
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
