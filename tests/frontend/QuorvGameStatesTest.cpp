// What belongs to one state of the game and must not be left over from
// another: the music track that plays, and the values of the status texts.

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

#include <cstring>

#include "QuorvMovies.h"
#include "QuorvPrefsDialog.h"

using namespace boardtest;

namespace {

class GameStatesTest : public WindowTest {
protected:
    void PreferencesOk(bool music)
    {
        DialogAnswer<QuorvPrefsDialog> ok(wxID_OK, [music](QuorvPrefsDialog* dialog) {
            dialog->playMusicCheckBox->SetValue(music);
        });
        Command(wxEVT_MENU, wxID_PREFERENCES);
    }
};

// No sound has this id.
constexpr long kNoMusic = -1;

// Every screen a player reaches, with the music it has, and every action
// that starts or stops music on it: afterwards one movie is started, the
// track the new screen calls for, or none.
TEST_F(GameStatesTest, AtMostOneMusicTrackPlaysAfterEveryAction)
{
    auto title = [&] { board->DisplayMainMenu(); };
    auto help = [&] { Command(wxEVT_BUTTON, wxID_HELP); };
    auto highScores = [&] { Command(wxEVT_BUTTON, kHighScoresButtonId); };
    auto newGame = [&] { Command(wxEVT_MENU, kNewGameMenuId); };
    auto paused = [&] {
        newGame();
        Key('p');
    };
    auto completeLevel = [] { Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}}); };
    auto levelCompleted = [&] {
        newGame();
        completeLevel();
    };
    auto gameOver = [&] {
        newGame();
        Key(WXK_ESCAPE);
        Idle(board);
    };
    auto musicKey = [] { Key('m'); };
    auto musicKeyTwice = [] {
        Key('m');
        Key('m');
    };
    auto escape = [&] {
        Key(WXK_ESCAPE);
        Idle(board);
    };
    auto mainMenu = [&] { Command(wxEVT_BUTTON, kMainMenuButtonId); };
    auto click = [] { ClickSquare(5, 5); };
    auto preferencesMusicOn = [&] { PreferencesOk(true); };
    auto preferencesMusicOff = [&] { PreferencesOk(false); };

    struct Case {
        char const* what;
        bool music;
        std::function<void()> reach;
        BoardState screen;
        std::function<void()> act;
        long heard;
    } const cases[] = {
        {"new game on the title", true, title, kBoardTitle, newGame, kInPlayMusic},
        {"new game on the help screen", true, help, kBoardHelp, newGame, kInPlayMusic},
        {"new game on the high scores", true, highScores, kBoardHighScores, newGame, kInPlayMusic},
        {"new game on the game over", true, gameOver, kBoardGameOver, newGame, kInPlayMusic},
        {"new game on the level completed", true, levelCompleted, kBoardLevelCompleted, newGame,
         kInPlayMusic},
        {"new game while paused", true, paused, kBoardPaused, newGame, kInPlayMusic},
        {"M during play", true, newGame, kBoardPlaying, musicKey, kNoMusic},
        {"M twice during play", true, newGame, kBoardPlaying, musicKeyTwice, kInPlayMusic},
        {"M twice while paused", true, paused, kBoardPaused, musicKeyTwice, kInPlayMusic},
        {"M twice on the level completed", true, levelCompleted, kBoardLevelCompleted,
         musicKeyTwice, kLevelCompleteMusic},
        {"M, music off, on the level completed", false, levelCompleted, kBoardLevelCompleted,
         musicKey, kLevelCompleteMusic},
        {"preferences, music on, on the title", false, title, kBoardTitle, preferencesMusicOn,
         kTitleMusic},
        {"preferences, music on, during play", false, newGame, kBoardPlaying, preferencesMusicOn,
         kInPlayMusic},
        {"preferences, music on, on the level completed", true, levelCompleted,
         kBoardLevelCompleted, preferencesMusicOn, kLevelCompleteMusic},
        {"preferences, music on, on the game over", true, gameOver, kBoardGameOver,
         preferencesMusicOn, kGameOverMusic},
        {"preferences, music off, on the title", true, title, kBoardTitle, preferencesMusicOff,
         kNoMusic},
        {"preferences, music off, during play", true, newGame, kBoardPlaying, preferencesMusicOff,
         kNoMusic},
        {"Esc during play", true, newGame, kBoardPlaying, escape, kGameOverMusic},
        {"Esc while paused", true, paused, kBoardPaused, escape, kGameOverMusic},
        {"Esc on the level completed", true, levelCompleted, kBoardLevelCompleted, escape,
         kGameOverMusic},
        {"Esc on the game over", true, gameOver, kBoardGameOver, escape, kTitleMusic},
        {"Esc on the help screen", true, help, kBoardHelp, escape, kTitleMusic},
        {"main menu on the game over", true, gameOver, kBoardGameOver, mainMenu, kTitleMusic},
        {"main menu on the high scores", true, highScores, kBoardHighScores, mainMenu, kTitleMusic},
        {"a level ends", true, newGame, kBoardPlaying, completeLevel, kLevelCompleteMusic},
        {"a level ends, music off, the game-over track playing on", true,
         [&] {
             gameOver();
             preferencesMusicOff();
             newGame();
         },
         kBoardPlaying, completeLevel, kLevelCompleteMusic},
        {"the next level", true, levelCompleted, kBoardLevelCompleted, click, kInPlayMusic},
        {"the next level, music off", false, levelCompleted, kBoardLevelCompleted, click,
         kLevelCompleteMusic},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        BackToTitle();
        NameDialogAnswer noName(wxID_CANCEL, "");
        QuorvPreferences::playMusic = c.music;
        if (c.music)
            title();
        c.reach();
        ASSERT_EQ(board->GetBoardState(), c.screen);
        c.act();
        if (c.heard == kNoMusic) {
            EXPECT_EQ(CountStartedMovies(), 0);
        } else {
            EXPECT_EQ(CountStartedMovies(), 1);
            EXPECT_TRUE(gSoundPlayer.mIsPlaying(c.heard));
        }
    }
    StopAllMusic();
}

// The tube's warning sounds while it is full during play; a level completed
// from a full tube leaves it behind with the play, however long the player
// stays on the level-completed screen, where no tick comes to stop it.
TEST_F(GameStatesTest, TheFullTubeWarningEndsWithTheLevel)
{
    Command(wxEVT_MENU, kNewGameMenuId);
    Idle(board);
    FillTube(kMaxUpcomingAtoms);
    Idle(board);
    ASSERT_TRUE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));

    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kTestTubeFullSound));
    StopAllMusic();
}

// A survival game has no bonus, and no molecule is completed at a game's
// start: what an arcade game left in those texts goes as the next game
// starts, and the window shows what it showed before any game.
TEST_F(GameStatesTest, ANewGameShowsItsOwnValuesInEveryStatusText)
{
    wxImage const fresh = GrabWindow(frame);

    Command(wxEVT_MENU, kNewGameMenuId);
    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
    NameDialogAnswer noName(wxID_CANCEL, "");
    Key(WXK_ESCAPE);
    ASSERT_EQ(QuorvFrame::bonusPointsText->GetLabel(), "5000");
    ASSERT_EQ(QuorvFrame::moleculeSizeText->GetLabel(), "4 atoms!");
    // Where the arcade game's values stand, at their widest.
    Pump();
    wxRect const bonus = QuorvFrame::bonusPointsText->GetRect();
    wxRect const moleculeSize = QuorvFrame::moleculeSizeText->GetRect();

    theGame.mSetGameType(kSurvivalGame);
    Command(wxEVT_MENU, kNewGameMenuId);
    wxImage const survival = GrabWindow(frame);

    for (wxRect const& text : {bonus, moleculeSize}) {
        wxImage const was = fresh.GetSubImage(text);
        wxImage const is = survival.GetSubImage(text);
        ASSERT_TRUE(was.IsOk() && is.IsOk());
        EXPECT_EQ(std::memcmp(was.GetData(), is.GetData(), 3 * text.width * text.height), 0)
            << "the text at " << text.x << ", " << text.y;
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
