// The main window as the game builds it, under the X display: its layout and
// displays, the picture buttons, the commands of its event table, the
// preferences dialog and the vote page.

#include "BoardTestHarness.h"

#include <cmath>
#include <iterator>
#include <set>

#include <wx/artprov.h>
#include <wx/config.h>
#include <wx/radiobox.h>
#include <wx/slider.h>

#include "QuorvPrefsDialog.h"
#include "RecordingOpener.h"
#include "ToolkitLeakSuppressions.h"
#include "tQuorvGameTestAccess.h"

using namespace boardtest;

namespace {

class FrameTest : public WindowTest {
protected:
    void Menu(int id) { Command(wxEVT_MENU, id); }
    void Button(int id) { Command(wxEVT_BUTTON, id); }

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

TEST_F(FrameTest, TheGameMenuHoldsAboutNewGameAndPreferences)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 1u);
    EXPECT_EQ(bar->GetMenuLabel(0), "&Game");
    wxMenuItemList const& items = bar->GetMenu(0)->GetMenuItems();
    struct Item {
        int id;
        const char* label;
        const char* help;
    } const expected[] = {
        {wxID_ABOUT, "&About...\tCtrl-A", "Show about dialog"},
        {kNewGameMenuId, "N&ew game\tCtrl-N", "Start a new game."},
        {wxID_PREFERENCES, "Preferences...\tCtrl-,", "Edit game preferences."},
    };
    ASSERT_EQ(items.size(), 3u);
    int i = 0;
    for (wxMenuItem* item : items) {
        EXPECT_EQ(item->GetId(), expected[i].id);
        EXPECT_EQ(item->GetItemLabel(), expected[i].label);
        EXPECT_EQ(item->GetHelp(), expected[i].help);
        ++i;
    }
}

TEST_F(FrameTest, TheButtonColumnIsCentredOnTheWidthTheWindowWasMadeWith)
{
    int y = 175;
    for (int i = 0; i < 5; ++i) {
        wxRect const button = QuorvFrame::gameButtons[i]->GetRect();
        EXPECT_EQ(button.y, y) << "button " << i;
        // Centred on 550, whatever width the layout gave the window; an odd
        // difference truncates toward zero.
        EXPECT_EQ(button.x, (550 - button.width) / 2) << "button " << i;
        y += button.height + 10;
    }
    wxSize const boardSize = board->GetSize();
    for (wxBitmapButton* corner : {QuorvFrame::gameButtons[5], QuorvFrame::mainMenuButton})
        EXPECT_EQ(corner->GetRect().GetBottomRight() + wxPoint(1, 1),
                  wxPoint(boardSize.x + 14, boardSize.y + 14));
    EXPECT_NE(frame->GetSize().x, 550) << "the centring would then show nothing";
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

TEST_F(FrameTest, PreferencesCancelChangesNothingAndOkAppliesAndSavesAtOnce)
{
    QuorvPreferences::soundVolume = 0.5;
    QuorvPreferences::gameType = kArcadeGame;
    QuorvPreferences::SavePreferences(false);

    {
        DialogAnswer<QuorvPrefsDialog> cancel(wxID_CANCEL, [](QuorvPrefsDialog* dialog) {
            dialog->soundFXVolumeSlider->SetValue(10);
            dialog->gameTypeRadioBox->SetSelection(kSurvivalGame);
            dialog->playMusicCheckBox->SetValue(true);
        });
        Menu(wxID_PREFERENCES);
        ASSERT_EQ(cancel.shown, 1);
    }
    EXPECT_EQ(QuorvPreferences::soundVolume, 0.5);
    EXPECT_EQ(theGame.mGetGameType(), kArcadeGame);
    EXPECT_FALSE(QuorvPreferences::playMusic);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTitleMusic)) << "Cancel starts no music";

    {
        DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, [](QuorvPrefsDialog* dialog) {
            // The cancelled edits are not what the dialog shows next time.
            EXPECT_EQ(dialog->soundFXVolumeSlider->GetValue(), 50);
            EXPECT_EQ(dialog->gameTypeRadioBox->GetSelection(), kArcadeGame);
            dialog->soundFXVolumeSlider->SetValue(57);
            dialog->gameTypeRadioBox->SetSelection(kSurvivalGame);
        });
        Button(wxID_PREFERENCES);
        ASSERT_EQ(ok.shown, 1);
    }
    EXPECT_DOUBLE_EQ(QuorvPreferences::soundVolume, 0.57);
    EXPECT_FLOAT_EQ(gSoundPlayer.mGetGainLevel(), 0.57f);
    EXPECT_EQ(theGame.mGetGameType(), kSurvivalGame);

    // What was saved is what the next run reads.
    QuorvPreferences::soundVolume = 0.0;
    QuorvPreferences::gameType = kArcadeGame;
    QuorvPreferences::LoadPreferences();
    EXPECT_DOUBLE_EQ(QuorvPreferences::soundVolume, 0.57);
    EXPECT_EQ(QuorvPreferences::gameType, kSurvivalGame);

    QuorvPreferences::gameType = kArcadeGame;
    QuorvPreferences::soundVolume = 0.5;
    QuorvPreferences::SavePreferences(false);
}

TEST_F(FrameTest, EverySliderValueComesBackThroughTheStore)
{
    QuorvPrefsDialog* dialog = new QuorvPrefsDialog(frame);
    for (int value = 0; value <= 100; ++value) {
        dialog->soundFXVolumeSlider->SetValue(value);
        dialog->ApplyGamePreferences();
        QuorvPreferences::soundVolume = -1.0;
        QuorvPreferences::LoadPreferences();
        dialog->ShowCurrentPreferences();
        ASSERT_EQ(dialog->soundFXVolumeSlider->GetValue(), value);
    }
    dialog->Destroy();
    QuorvPreferences::soundVolume = 0.5;
    QuorvPreferences::SavePreferences(false);
}

TEST_F(FrameTest, MusicSwitchedOnInThePreferencesStartsTheMusicOfTheScreen)
{
    auto musicOn = [](QuorvPrefsDialog* dialog) { dialog->playMusicCheckBox->SetValue(true); };

    // At the main menu: the title music, looping.
    {
        DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, musicOn);
        Menu(wxID_PREFERENCES);
    }
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kTitleMusic));
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kInPlayMusic));
    StopAllMusic();

    // During a game: the game's own music, and never the title's beside it.
    QuorvPreferences::playMusic = false;
    Menu(kNewGameMenuId);
    {
        DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, [&](QuorvPrefsDialog* dialog) {
            EXPECT_FALSE(dialog->playMusicCheckBox->GetValue())
                << "the dialog shows the setting as it is now";
            musicOn(dialog);
        });
        Menu(wxID_PREFERENCES);
    }
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kInPlayMusic));
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTitleMusic));

    // Switched off: the music stops, and nothing starts.
    {
        DialogAnswer<QuorvPrefsDialog> ok(
            wxID_OK, [](QuorvPrefsDialog* dialog) { dialog->playMusicCheckBox->SetValue(false); });
        Menu(wxID_PREFERENCES);
    }
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kInPlayMusic));
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTitleMusic));

    // Two tracks never play at once. The track of the screen on show plays on
    // alone; one left over from a screen gone by gives way to the music of
    // the screen now shown.
    struct Screen {
        const char* what;
        std::function<void()> reach;
        SoundId playing;
        SoundId afterOk;
        SoundId notPlaying;
    } const screens[] = {
        {"game over",
         [&] {
             Menu(kNewGameMenuId);
             Key(WXK_ESCAPE);
             Idle(board);
             ASSERT_EQ(board->GetBoardState(), kBoardGameOver);
         },
         kGameOverMusic, kGameOverMusic, kTitleMusic},
        {"the title, the game-over track still playing", [&] {}, kGameOverMusic, kTitleMusic,
         kGameOverMusic},
        {"level completed",
         [&] {
             Menu(kNewGameMenuId);
             Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
         },
         kLevelCompleteMusic, kLevelCompleteMusic, kInPlayMusic},
        {"the next level, the level-complete track still playing",
         [&] {
             Menu(kNewGameMenuId);
             Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             ClickSquare(5, 5);
             ASSERT_EQ(board->GetBoardState(), kBoardPlaying);
         },
         kLevelCompleteMusic, kInPlayMusic, kLevelCompleteMusic},
    };
    for (Screen const& screen : screens) {
        SCOPED_TRACE(screen.what);
        QuorvPreferences::playMusic = false;
        BackToTitle();
        screen.reach();
        gSoundPlayer.mPlaySound(screen.playing, false);
        {
            DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, musicOn);
            Menu(wxID_PREFERENCES);
        }
        EXPECT_TRUE(gSoundPlayer.mIsPlaying(screen.afterOk));
        EXPECT_FALSE(gSoundPlayer.mIsPlaying(screen.notPlaying));
        int playing = 0;
        for (SoundId track : kMusicTracks)
            playing += gSoundPlayer.mIsPlaying(track);
        EXPECT_EQ(playing, 1);
    }
    StopAllMusic();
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
    // Shows the first dialog, floods the window with the same command while
    // it is up, then closes it. A second showing is counted and answered at
    // once, so that a fault fails the test instead of stacking dialogs.
    class Flood : public wxModalDialogHook {
    public:
        Flood(QuorvFrame* frame, int id) : frame(frame), id(id) { Register(); }
        ~Flood() override { Unregister(); }
        int requests = 0;

    protected:
        int Enter(wxDialog* dialog) override
        {
            // The generic message box asks twice for one showing.
            if (dialog == open && !dialog->IsModal())
                return wxID_NONE;
            ++requests;
            if (open != nullptr)
                return wxID_CANCEL;
            open = dialog;
            WhenShown(dialog, [this, dialog] {
                for (int i = 0; i < 3; ++i)
                    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, id));
                // Queued after the flood, so handled after it.
                dialog->CallAfter([dialog] { dialog->EndModal(wxID_CANCEL); });
            });
            return wxID_NONE;
        }
        void Exit(wxDialog*) override {}

    private:
        QuorvFrame* frame;
        int id;
        wxDialog* open = nullptr;
    };

    ShowDialogs showing;
    for (int id : {wxID_PREFERENCES, wxID_ABOUT}) {
        Flood flood(frame, id);
        Menu(id);
        Pump();
        EXPECT_EQ(flood.requests, 1) << "command " << id;
    }
}

// Each control 16 pixels inside the dialog's left edge and 16 below the one
// above it; the text and the slider side by side; the OK and Cancel row 16
// inside the right and bottom edges; the slider marks its ticks.
TEST_F(FrameTest, ThePreferencesDialogKeepsItsBordersAndTicks)
{
    QuorvPrefsDialog* dialog = new QuorvPrefsDialog(frame);
    wxWindow* volumeText = nullptr;
    for (wxWindow* child : dialog->GetChildren())
        if (child->GetLabel() == "Sound effects volume:")
            volumeText = child;
    ASSERT_NE(volumeText, nullptr);
    wxSlider* volume = dialog->soundFXVolumeSlider;
    EXPECT_TRUE(volume->HasFlag(wxSL_AUTOTICKS));
    EXPECT_EQ(volume->GetPosition(),
              wxPoint(volumeText->GetRect().GetRight() + 1, volumeText->GetPosition().y));

    int y = 16;
    for (wxWindow* control : {static_cast<wxWindow*>(dialog->gameTypeRadioBox), volumeText,
                              static_cast<wxWindow*>(dialog->playMusicCheckBox),
                              static_cast<wxWindow*>(dialog->useReticleCheckBox)}) {
        EXPECT_EQ(control->GetPosition(), wxPoint(16, y)) << control->GetLabel();
        int const height = control == volumeText
                               ? std::max(volumeText->GetSize().y, volume->GetSize().y)
                               : control->GetSize().y;
        y += height + 16;
    }

    wxRect const buttons = dialog->GetSizer()->GetChildren().back()->GetRect();
    wxSize const client = dialog->GetClientSize();
    EXPECT_EQ(buttons.y, y);
    EXPECT_EQ(buttons.GetRight() + 1, client.x - 16);
    EXPECT_EQ(buttons.GetBottom() + 1, client.y - 16);
    dialog->Destroy();
}

// The dialog's own texts and ranges, as the player reads them.
TEST_F(FrameTest, ThePreferencesDialogNamesItsFourSettings)
{
    QuorvPrefsDialog* dialog = new QuorvPrefsDialog(frame);
    EXPECT_EQ(dialog->GetTitle(), "Preferences");
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));

    wxRadioBox* types = dialog->gameTypeRadioBox;
    EXPECT_EQ(types->GetLabel(), "Game type");
    ASSERT_EQ(types->GetCount(), 2u);
    EXPECT_EQ(types->GetString(kArcadeGame), "Arcade (a series of unfortunate levels)");
    EXPECT_EQ(types->GetString(kSurvivalGame), "Survival (how long can you last?)");
    EXPECT_EQ(types->GetRowCount(), 2u) << "the choices stand one above the other";

    wxSlider* volume = dialog->soundFXVolumeSlider;
    EXPECT_EQ(volume->GetMin(), 0);
    EXPECT_EQ(volume->GetMax(), 100);
    EXPECT_TRUE(volume->HasFlag(wxSL_LABELS));
    bool volumeLabelled = false;
    for (wxWindow* child : dialog->GetChildren())
        volumeLabelled |= child->GetLabel() == "Sound effects volume:";
    EXPECT_TRUE(volumeLabelled);

    EXPECT_EQ(dialog->playMusicCheckBox->GetLabel(), "Play music");
    EXPECT_EQ(dialog->useReticleCheckBox->GetLabel(), "Show location reticle");
    dialog->Destroy();
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
