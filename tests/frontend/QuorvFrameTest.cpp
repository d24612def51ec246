// The main window as the game builds it, under the X display: its layout and
// displays, the picture buttons, the commands of its event table, the About
// box and the vote page.

#include "BoardTestHarness.h"

#include <iterator>
#include <optional>

#include <wx/artprov.h>
#include <wx/config.h>

#include "RecordingOpener.h"
#include "ToolkitLeakSuppressions.h"
#include "tQuorvGameTestAccess.h"

using namespace boardtest;

namespace {

class FrameTest : public WindowTest {
protected:
    // The lives now shown, top to bottom.
    std::vector<int> LifeTops()
    {
        Pump();
        std::vector<int> tops;
        for (wxStaticBitmap* life : QuorvFrame::livesRemainingBitmaps)
            tops.push_back(life->GetPosition().y);
        return tops;
    }

    // Lets the tube overflow once: it fills, then the next atom is due.
    void OverflowTube()
    {
        FillTube(kMaxUpcomingAtoms);
        ManualClock::mAdvance(120000);
        Idle(board);
    }
};

TEST_F(FrameTest, BeforeTheFirstGameEveryValueIsZeroAndNoLifeIsShown)
{
    for (wxStaticText* text :
         {QuorvFrame::scoreText, QuorvFrame::levelText, QuorvFrame::moleculesCompletedText,
          QuorvFrame::minimumSizeText, QuorvFrame::bonusPointsText})
        EXPECT_EQ(text->GetLabel(), "0");
    EXPECT_EQ(QuorvFrame::moleculeSizeText->GetLabel(), "");
    EXPECT_TRUE(QuorvFrame::livesRemainingBitmaps.empty());
    // The placeholder alone keeps the column one picture high.
    ASSERT_EQ(QuorvFrame::livesRemainingSizer->GetItemCount(), 1u);
    EXPECT_EQ(QuorvFrame::livesRemainingSizer->GetMinSize(),
              wxSize(QuorvFrame::livesRemainingBitmap->GetWidth(),
                     QuorvFrame::livesRemainingBitmap->GetHeight()));
}

TEST_F(FrameTest, TheLayoutGivesTheBoardItsSquaresAndTheWindowFitsWhatItHolds)
{
    wxSize const s = Square();
    EXPECT_EQ(board->GetSize(), wxSize(10 * s.x, 9 * s.y));
    EXPECT_EQ(board->GetPosition(), wxPoint(18, 18));

    wxSize const client = frame->GetClientSize();
    EXPECT_EQ(client, frame->GetSizer()->GetMinSize());
    wxRect const inside(wxPoint(0, 0), client);
    for (wxWindow* child :
         {static_cast<wxWindow*>(board), static_cast<wxWindow*>(frame->upcomingAtoms),
          static_cast<wxWindow*>(QuorvFrame::levelText),
          static_cast<wxWindow*>(QuorvFrame::bonusPointsText),
          static_cast<wxWindow*>(QuorvFrame::moleculeSizeText)})
        EXPECT_TRUE(inside.Contains(child->GetRect())) << child->GetClassInfo()->GetClassName();

    // Under the board: the level display; beside it: the tube, then the status.
    EXPECT_GT(QuorvFrame::levelText->GetPosition().y, board->GetRect().GetBottom());
    EXPECT_GT(frame->upcomingAtoms->GetPosition().x, board->GetRect().GetRight());
    EXPECT_GT(QuorvFrame::scoreText->GetPosition().y, frame->upcomingAtoms->GetRect().GetBottom());

    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(frame->timer.IsRunning());
    EXPECT_EQ(frame->timer.GetInterval(), 1);
    EXPECT_EQ(frame->timer.GetId(), kSoundTimerId);
}

// Each display is its label with its value 5 pixels to the right. "Level"
// stands 10 pixels under the board; the other four and the molecule-size text
// go down the right column, 5 pixels inside it and 10 apart, from 10 pixels
// under the tube row.
TEST_F(FrameTest, TheStatusDisplaysStandUnderTheirLabelsWithTheirBorders)
{
    // The label of a value text is the window made just before it.
    auto labelOf = [&](wxWindow* value) {
        wxWindowList const& children = frame->GetChildren();
        wxWindowList::compatibility_iterator node = children.Find(value);
        return node->GetPrevious()->GetData();
    };
    struct Display {
        wxStaticText* value;
        char const* label;
    } const displays[] = {{QuorvFrame::levelText, "Level"},
                          {QuorvFrame::scoreText, "Score:"},
                          {QuorvFrame::moleculesCompletedText, "Goal:"},
                          {QuorvFrame::minimumSizeText, "Min. size:"},
                          {QuorvFrame::bonusPointsText, "Bonus:"}};
    for (Display const& display : displays) {
        wxWindow* label = labelOf(display.value);
        EXPECT_EQ(label->GetLabel(), display.label);
        EXPECT_EQ(display.value->GetPosition(),
                  wxPoint(label->GetRect().GetRight() + 1 + 5, label->GetPosition().y))
            << display.label;
    }

    wxWindow* const level = labelOf(QuorvFrame::levelText);
    EXPECT_EQ(level->GetPosition(), wxPoint(18, board->GetRect().GetBottom() + 1 + 10));

    wxRect const tube = frame->upcomingAtoms->GetRect();
    wxPoint next(tube.x + 5, tube.GetBottom() + 1 + 5 + 5);
    for (wxWindow* value :
         {QuorvFrame::scoreText, QuorvFrame::moleculesCompletedText, QuorvFrame::minimumSizeText,
          QuorvFrame::bonusPointsText, QuorvFrame::moleculeSizeText}) {
        wxWindow* const first = value == QuorvFrame::moleculeSizeText ? value : labelOf(value);
        EXPECT_EQ(first->GetPosition(), next) << first->GetLabel();
        next.y += std::max(first->GetSize().y, value->GetSize().y) + 10;
    }
}

TEST_F(FrameTest, ButtonsFollowTheCommandsThatChangeTheScreen)
{
    auto gameButtonsShown = [] {
        int shown = 0;
        for (wxBitmapButton* button : QuorvFrame::gameButtons)
            shown += button->IsShown();
        EXPECT_TRUE(shown == 0 || shown == 6) << shown << " of six shown";
        return shown == 6;
    };
    auto mainMenuShown = [] { return QuorvFrame::mainMenuButton->IsShown(); };

    EXPECT_TRUE(gameButtonsShown());
    EXPECT_FALSE(mainMenuShown());

    struct Step {
        const char* what;
        wxEventType type;
        int id;
        bool gameButtons;
        bool mainMenu;
        BoardState state;
    } const steps[] = {
        {"help", wxEVT_BUTTON, wxID_HELP, false, true, kBoardHelp},
        {"main menu", wxEVT_BUTTON, kMainMenuButtonId, true, false, kBoardTitle},
        {"high scores", wxEVT_BUTTON, kHighScoresButtonId, false, true, kBoardHighScores},
        // The title is not to be reached over the game.
        {"new game from the menu", wxEVT_MENU, kNewGameMenuId, false, false, kBoardPlaying},
    };
    for (Step const& step : steps) {
        Command(step.type, step.id);
        EXPECT_EQ(gameButtonsShown(), step.gameButtons) << step.what;
        EXPECT_EQ(mainMenuShown(), step.mainMenu) << step.what;
        EXPECT_EQ(board->GetBoardState(), step.state) << step.what;
    }

    // Hiding the game buttons leaves the main-menu button as it is; showing
    // them always hides it.
    for (bool mainMenuBefore : {false, true}) {
        QuorvFrame::ShowMainMenuButton(mainMenuBefore);
        QuorvFrame::ShowGameButtons(false);
        EXPECT_EQ(mainMenuShown(), mainMenuBefore);
        QuorvFrame::ShowGameButtons(false);
        EXPECT_FALSE(gameButtonsShown());
        QuorvFrame::ShowMainMenuButton(mainMenuBefore);
        QuorvFrame::ShowGameButtons(true);
        EXPECT_FALSE(mainMenuShown());
        EXPECT_TRUE(gameButtonsShown());
    }
}

TEST_F(FrameTest, StatusDisplaysAndLivesFollowAnArcadeGame)
{
    Menu(kNewGameMenuId);
    EXPECT_EQ(QuorvFrame::levelText->GetLabel(), "1 \"Walls\"");
    EXPECT_EQ(QuorvFrame::minimumSizeText->GetLabel(), "2");
    EXPECT_EQ(QuorvFrame::moleculesCompletedText->GetLabel(), "0/1");
    EXPECT_EQ(QuorvFrame::scoreText->GetLabel(), "0");
    EXPECT_EQ(QuorvFrame::bonusPointsText->GetLabel(),
              wxString::Format("%ld", theGame.mBonusPoints()));

    std::vector<int> tops = LifeTops();
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_LT(tops[1], tops[0]) << "the newer life stands above the older";
    wxStaticBitmap* older = QuorvFrame::livesRemainingBitmaps.front();

    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    EXPECT_EQ(QuorvFrame::moleculeSizeText->GetLabel(), "4 atoms!");
    EXPECT_EQ(QuorvFrame::moleculesCompletedText->GetLabel(), "1/1");
    EXPECT_EQ(QuorvFrame::scoreText->GetLabel(), wxString::Format("%ld", theGame.mScore()));
    EXPECT_NE(QuorvFrame::scoreText->GetLabel(), "0");

    ClickSquare(5, 5); // leaves the level-completed screen
    EXPECT_EQ(QuorvFrame::levelText->GetLabel(), "2 \"Open\"");
    EXPECT_EQ(QuorvFrame::moleculesCompletedText->GetLabel(), "0/1");
    Place({{4, 4}});
    EXPECT_EQ(QuorvFrame::moleculeSizeText->GetLabel(), "") << "a placement forgets the last size";

    OverflowTube();
    ASSERT_EQ(QuorvFrame::livesRemainingBitmaps.size(), 1u);
    EXPECT_EQ(QuorvFrame::livesRemainingBitmaps.front(), older) << "the upper life goes first";
    OverflowTube();
    EXPECT_TRUE(QuorvFrame::livesRemainingBitmaps.empty());
    EXPECT_EQ(QuorvFrame::livesRemainingSizer->GetItemCount(), 1u) << "the placeholder stays";

    // A new game gives the lives back.
    Button(kNewGameButtonId);
    EXPECT_EQ(LifeTops().size(), 2u);
    EXPECT_EQ(QuorvFrame::levelText->GetLabel(), "1 \"Walls\"");
}

// Each life is drawn whole, one under the other from the top of the tube
// row, the newest on top and the placeholder under the oldest, however many
// the first layout of the window had room for.
TEST_F(FrameTest, EveryLifeIsShownWholeAtEveryCount)
{
    wxSize const picture(QuorvFrame::livesRemainingBitmap->GetWidth(),
                         QuorvFrame::livesRemainingBitmap->GetHeight());
    wxRect const tube = frame->upcomingAtoms->GetRect();
    wxPoint const columnTop(tube.GetRight() + 1 + 10, tube.y);
    wxRect const inside(wxPoint(0, 0), frame->GetClientSize());
    wxSizerItemList const& column = QuorvFrame::livesRemainingSizer->GetChildren();

    auto expectColumn = [&](size_t lives, const char* when) {
        SCOPED_TRACE(when);
        Pump();
        ASSERT_EQ(QuorvFrame::livesRemainingBitmaps.size(), lives);
        ASSERT_EQ(column.size(), lives + 1);
        // Top to bottom: the newest life first, the placeholder last.
        int row = 0;
        for (wxSizerItem* item : column) {
            wxWindow* shown = item->GetWindow();
            if (row < static_cast<int>(lives)) {
                EXPECT_EQ(shown, *std::next(QuorvFrame::livesRemainingBitmaps.rbegin(), row));
            }
            wxRect const rect = shown->GetRect();
            EXPECT_EQ(rect.GetSize(), picture) << "row " << row;
            EXPECT_EQ(rect.GetPosition(), columnTop + wxPoint(0, row * picture.y)) << "row " << row;
            EXPECT_TRUE(inside.Contains(rect)) << "row " << row;
            EXPECT_TRUE(shown->IsShown()) << "row " << row;
            ++row;
        }
    };

    Menu(kNewGameMenuId);
    expectColumn(2, "a new game");
    OverflowTube();
    expectColumn(1, "a life lost");
    // The engine starts a game with two lives and only ever takes them away;
    // a third shows that the column holds whatever count the engine reports.
    tQuorvGameTestAccess::mSetLivesRemaining(theGame, 3);
    expectColumn(3, "three lives");
    OverflowTube();
    expectColumn(2, "a life lost from three");
    OverflowTube();
    OverflowTube();
    expectColumn(0, "the last life lost");
    Button(kNewGameButtonId);
    expectColumn(2, "a new game after the last life");
}

TEST_F(FrameTest, ALevelWithoutANameShowsItsNumberAlone)
{
    // The levels' own lists name every level; this list adds one without.
    TempFolder const& data = *TheWorld().data;
    data.mWrite("nameless.txt", "goal 3\nmin_size 4\nfreq 2_bond 1\n");
    theGame.mLoadArcadeLevelData(data.mWrite("nameless_list.txt", "nameless.txt\n").c_str(),
                                 (data.mPath() + "/").c_str());

    Menu(kNewGameMenuId);
    for (int level = 1; level <= 2; ++level) {
        Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted) << "level " << level;
        ClickSquare(5, 5);
    }
    EXPECT_EQ(QuorvFrame::levelText->GetLabel(), "3");
    EXPECT_EQ(QuorvFrame::minimumSizeText->GetLabel(), "4");
    EXPECT_EQ(QuorvFrame::moleculesCompletedText->GetLabel(), "0/3");
}

TEST_F(FrameTest, ANewGameFromTheMenuDuringAGameStartsAfreshAtOnce)
{
    Menu(kNewGameMenuId);
    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ClickSquare(5, 5);
    Place({{3, 3}});
    ASSERT_FALSE(theGame.mAtomsOnBoard().empty());

    Menu(kNewGameMenuId);
    EXPECT_EQ(theGame.mCurrentLevel(), 1u);
    EXPECT_EQ(theGame.mScore(), 0);
    EXPECT_EQ(AtomAt(3, 3), nullptr);
    EXPECT_EQ(board->GetBoardState(), kBoardPlaying);
    EXPECT_EQ(QuorvFrame::scoreText->GetLabel(), "0");
}

TEST_F(FrameTest, TheGamesEndSwitchesToTheGameOverMusicOnlyWithMusicOn)
{
    for (bool music : {true, false}) {
        QuorvPreferences::playMusic = music;
        Menu(kNewGameMenuId);
        gSoundPlayer.mPlaySound(kInPlayMusic, true);
        ASSERT_TRUE(gSoundPlayer.mIsPlaying(kInPlayMusic));
        theGame.mEndGame();
        EXPECT_EQ(gSoundPlayer.mIsPlaying(kInPlayMusic), !music) << "music " << music;
        EXPECT_EQ(gSoundPlayer.mIsPlaying(kGameOverMusic), music) << "music " << music;
        BackToTitle();
    }
}

// A new game stops the title music whatever the setting, and with music on
// the level-complete music of a game before it; then the game's own plays.
TEST_F(FrameTest, ANewGameStopsTheTitleAndLevelCompleteMusic)
{
    struct Case {
        char const* what;
        bool music;
        SoundId before;
        bool levelCompleted;
    } const cases[] = {
        {"title music, music on", true, kTitleMusic, false},
        {"title music, music off", false, kTitleMusic, false},
        {"level-complete music, music on", true, kLevelCompleteMusic, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        BackToTitle();
        QuorvPreferences::playMusic = c.music;
        if (c.levelCompleted) {
            Menu(kNewGameMenuId);
            Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
        } else {
            gSoundPlayer.mPlaySound(c.before, true);
        }
        ASSERT_TRUE(gSoundPlayer.mIsPlaying(c.before));
        Menu(kNewGameMenuId);
        EXPECT_FALSE(gSoundPlayer.mIsPlaying(c.before));
        EXPECT_EQ(gSoundPlayer.mIsPlaying(kInPlayMusic), c.music);
    }
    StopAllMusic();
}

// The music is decoded a little ahead of what is heard, and only the
// window's timer decodes more: a track that the timer did not keep going
// would fall silent and never end.
TEST_F(FrameTest, TheWindowsTimerPlaysAMusicTrackToItsEnd)
{
    gSoundPlayer.mPlaySound(kLevelCompleteMusic, false);
    ASSERT_TRUE(gSoundPlayer.mIsPlaying(kLevelCompleteMusic));
    for (int i = 0; i < 3000 && gSoundPlayer.mIsPlaying(kLevelCompleteMusic); ++i) {
        Pump();
        wxMilliSleep(10);
    }
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kLevelCompleteMusic)) << "heard to its end";
}

TEST_F(FrameTest, TheVoteButtonOpensItsAddressOutsideTheGame)
{
    RecordingOpener opener;
    Button(kVoteButtonId);
    std::string const opened = opener.mWaitForRecord();
    EXPECT_EQ(opened, std::string(kVotePageAddress) + "\n");
    EXPECT_EQ(opened.rfind("https://", 0), 0u);
    EXPECT_EQ(board->GetBoardState(), kBoardTitle);
}

// The About box: its version title, one OK button with the information icon,
// and six lines: a two-line tagline, a line of one tab, three credits.
TEST_F(FrameTest, TheAboutBoxShowsSixLinesUnderItsVersion)
{
    // The box shows, for its icon to be made; it is looked at and closed
    // once it is up.
    wxString title, message;
    long style = 0;
    wxSize icon;
    DialogAnswer<wxMessageDialogBase> about(wxID_NONE, [&](wxMessageDialogBase* box) {
        title = box->GetTitle();
        message = box->GetMessage();
        style = box->GetMessageDialogStyle();
        WhenShown(box, [&icon, box] {
            for (wxWindow* child : box->GetChildren())
                if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
                    icon = picture->GetBitmap().GetSize();
            box->EndModal(wxID_OK);
        });
    });
    ShowDialogs showing;

    Menu(wxID_ABOUT);
    ASSERT_EQ(about.shown, 1);
    EXPECT_EQ(title, "Quorvale v1.02");
    EXPECT_EQ(style & (wxOK | wxCANCEL | wxYES_NO), wxOK);
    EXPECT_EQ(style & wxICON_MASK, wxICON_INFORMATION);
    EXPECT_EQ(icon, wxArtProvider::GetMessageBoxIcon(wxICON_INFORMATION).GetSize())
        << "the box shows the information icon";
    wxArrayString const lines = wxSplit(message, '\n', '\0');
    ASSERT_EQ(lines.size(), 7u) << "six lines, each ended by a line break";
    EXPECT_EQ(lines[2], "\t");
    EXPECT_EQ(lines[6], "");
    for (int i : {0, 1, 3, 4, 5})
        EXPECT_FALSE(wxString(lines[i]).Trim().empty()) << "line " << i + 1;
    EXPECT_NE(lines[4].Find("https://"), wxNOT_FOUND) << "the music credit gives its address";
}

// A flood of input can deliver a command again while its own modal dialog
// runs the event loop: the second request is ignored, not shown inside the
// first (which the toolkit refuses with an assertion).
TEST_F(FrameTest, ACommandWhoseDialogIsOpenIgnoresASecondRequest)
{
    ShowDialogs showing;
    for (int id : {wxID_PREFERENCES, wxID_ABOUT}) {
        // The first dialog shows; once it is up the window is flooded with the
        // same command, then the dialog closes. A second showing is answered
        // at once, so that a fault fails the test instead of stacking dialogs.
        std::optional<DialogAnswer<>> again;
        DialogAnswer<> first(wxID_NONE, [&](wxDialog* dialog) {
            WhenShown(dialog, [&, dialog] {
                again.emplace(wxID_CANCEL);
                for (int i = 0; i < 3; ++i)
                    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, id));
                // Queued after the flood, so handled after it.
                dialog->CallAfter([dialog] { dialog->EndModal(wxID_CANCEL); });
            });
        });
        Menu(id);
        Pump();
        EXPECT_EQ(first.shown, 1) << "command " << id;
        EXPECT_EQ(again ? again->shown : -1, 0) << "command " << id;
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
