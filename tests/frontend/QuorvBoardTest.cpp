// The board view in the real main window: its display states, the tick, the
// mouse and the keys, the music it starts and stops, and a game's end with
// the name dialog.

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

#include <set>

#include <wx/datetime.h>
#include <wx/uiaction.h>

using namespace boardtest;

namespace {

// Fixture for the board tests; its helpers drive the board through the same key, tick and click
// calls the tests use, on the board, game and sound player that the tests share.
class BoardTest : public WindowTest {
protected:
    // True only when every button in QuorvFrame::gameButtons is shown, and also true when the list
    // is empty.
    static bool GameButtonsShown()
    {
        for (wxBitmapButton* button : QuorvFrame::gameButtons)
            if (!button->IsShown())
                return false;
        return true;
    }
    // Not the negation of GameButtonsShown: when some buttons are shown and others hidden, both
    // helpers return false, so each check really tests every button.
    static bool GameButtonsHidden()
    {
        for (wxBitmapButton* button : QuorvFrame::gameButtons)
            if (button->IsShown())
                return false;
        return true;
    }

    // Completes the first arcade level: a ring of four two-bond atoms.
    static void CompleteRing(int column, int row)
    {
        // The four squares form a 2 x 2 block, so each atom has exactly two neighbours in the
        // ring; (0, 0) fills columns 0–1 and rows 0–1.
        Place({{column, row}, {column + 1, row}, {column + 1, row + 1}, {column, row + 1}});
    }

    // Ends the running game with Esc and lets the tick show its end.
    void EndWithEscape()
    {
        // While a game is playing, Esc only ends the game; the board switches to the game-over
        // screen at the next tick, so the Idle call is needed to see it.
        Key(WXK_ESCAPE);
        Idle(board);
    }

    // Plays a game that scores (one ring, then the next level) and ends it.
    void ScoreAndEnd()
    {
        NewGame();
        CompleteRing(0, 0);
        // An ASSERT in a helper leaves only this helper, not the calling test; the positive score
        // is what makes the name dialog appear after Esc.
        ASSERT_GT(theGame.mScore(), 0);
        // On the level-completed screen this click places nothing and starts level 2, so the
        // recorded level is 2.
        ClickSquare(5, 5);
        EndWithEscape();
    }
};

TEST_F(BoardTest, IsTenByNineSquaresInTheLaidOutWindowAndStartsOnTheTitle)
{
    // The ASSERT rules out a zero square, for which the size checks below would pass trivially.
    wxSize const s = Square();
    ASSERT_GT(s.x, 0);
    // Outer size and client size both equal 10 x 9 squares, so the board has no border; for a 40 x
    // 40 square that is 400 x 360.
    EXPECT_EQ(board->GetSize(), wxSize(10 * s.x, 9 * s.y));
    EXPECT_EQ(board->GetClientSize(), wxSize(10 * s.x, 9 * s.y));
    EXPECT_EQ(board->GetBoardState(), kBoardTitle);
    // (-1, -1) means the reticle has not yet been on any square.
    EXPECT_EQ(board->GetReticleSquare(), wxPoint(-1, -1));
}

TEST_F(BoardTest, ScreenOperationsSetTheStateAndTheButtons)
{
    board->DisplayHelp();
    EXPECT_EQ(board->GetBoardState(), kBoardHelp);
    EXPECT_TRUE(GameButtonsHidden());

    board->DisplayMainMenu();
    EXPECT_EQ(board->GetBoardState(), kBoardTitle);
    EXPECT_TRUE(GameButtonsShown());
    EXPECT_FALSE(QuorvFrame::mainMenuButton->IsShown());

    // The button is shown first so that the next checks prove DisplayHighScores leaves it shown
    // rather than showing it.
    QuorvFrame::mainMenuButton->Show();
    board->DisplayHighScores();
    EXPECT_EQ(board->GetBoardState(), kBoardHighScores);
    EXPECT_TRUE(GameButtonsHidden());
    EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());
}

TEST_F(BoardTest, EscapeWithoutAGameLeavesTheHelpHighScoreAndGameOverScreensOnly)
{
    struct Case {
        std::function<void()> show;
        BoardState before;
        BoardState after;
    };
    // Each case brings up one screen, then presses Esc with no game running; the title case checks
    // that Esc leaves the title as it is.
    Case const cases[] = {
        {[&] { board->DisplayHelp(); }, kBoardHelp, kBoardTitle},
        {[&] { board->DisplayHighScores(); }, kBoardHighScores, kBoardTitle},
        {[&] {
             NewGame();
             EndWithEscape();
         },
         kBoardGameOver, kBoardTitle},
        {[&] { board->DisplayMainMenu(); }, kBoardTitle, kBoardTitle},
    };
    for (Case const& c : cases) {
        c.show();
        ASSERT_EQ(board->GetBoardState(), c.before);
        // Needed because Esc during a running game ends the game instead of leaving the screen.
        ASSERT_FALSE(theGame.mGameActive());
        Key(WXK_ESCAPE);
        EXPECT_EQ(board->GetBoardState(), c.after) << "from state " << c.before;
        EXPECT_TRUE(GameButtonsShown());
    }
}

TEST_F(BoardTest, GameKeysWithoutAGameChangeNothing)
{
    // Both settings start true, so a key that flipped either one would show up as false below.
    QuorvPreferences::playMusic = true;
    QuorvPreferences::useReticle = true;
    for (int code :
         std::initializer_list<int>{'P', 'p', WXK_TAB, 'M', 'm', 'T', 't', WXK_SPACE, 'x'}) {
        Key(code);
        EXPECT_EQ(board->GetBoardState(), kBoardTitle) << code;
        EXPECT_FALSE(theGame.mGamePaused()) << code;
    }
    EXPECT_TRUE(QuorvPreferences::playMusic);
    EXPECT_TRUE(QuorvPreferences::useReticle);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kInPlayMusic));
}

TEST_F(BoardTest, TheTickRunsOnlyWhilePlayingAndNotPaused)
{
    // Idle reports whether the board's tick ran, and with no game it does not run.
    EXPECT_FALSE(Idle(board)) << "no game";

    NewGame();
    EXPECT_EQ(board->GetBoardState(), kBoardPlaying);
    EXPECT_TRUE(Idle(board));
    EXPECT_EQ(theGame.mUpcomingAtoms().size(), 1u) << "the first atom drops at once";

    // Each pause key both pauses and resumes, and the tick stops only while paused.
    for (int code : std::initializer_list<int>{'P', 'p', WXK_TAB}) {
        Key(code);
        EXPECT_EQ(board->GetBoardState(), kBoardPaused);
        EXPECT_TRUE(theGame.mGamePaused());
        EXPECT_FALSE(Idle(board));
        Key(code);
        EXPECT_EQ(board->GetBoardState(), kBoardPlaying);
        EXPECT_TRUE(Idle(board));
    }

    // Clock time reaches the engine only through the board's tick, so nothing changes until Idle
    // runs, and then a second atom comes.
    ManualClock::mAdvance(60001);
    Idle(board);
    EXPECT_EQ(theGame.mUpcomingAtoms().size(), 2u) << "the tick drives the engine's clock";
}

TEST_F(BoardTest, ClicksBecomeSquaresAndClicksOffTheBoardAreIgnored)
{
    wxSize const s = Square();
    struct Case {
        int x, y;
        int column, row;
    };
    // Pixel-to-square cases at the edges: s.x - 1 stays in column 0 while s.x moves to column 1,
    // and y = 2 * s.y + 1 falls in row 2.
    Case const inside[] = {
        {0, 0, 0, 0},
        {s.x - 1, s.y - 1, 0, 0},
        {s.x, 2 * s.y + 1, 1, 2},
        {10 * s.x - 1, 9 * s.y - 1, 9, 8},
    };
    NewGame();
    for (Case const& c : inside) {
        // A click places only when an atom is waiting, so one atom is put in the tube before each
        // click.
        FillTube(1);
        Mouse(wxEVT_LEFT_DOWN, c.x, c.y);
        EXPECT_NE(AtomAt(c.column, c.row), nullptr) << c.x << "," << c.y;
    }

    size_t const onBoard = theGame.mAtomsOnBoard().size();
    FillTube(1);
    // Column 10 and row 9 lie just past the board; such clicks place nothing and leave the single
    // waiting atom in the tube.
    for (wxPoint const& off :
         {wxPoint(10 * s.x, 0), wxPoint(0, 9 * s.y), wxPoint(10 * s.x + 5, 9 * s.y + 5)}) {
        Mouse(wxEVT_LEFT_DOWN, off.x, off.y);
        EXPECT_EQ(theGame.mAtomsOnBoard().size(), onBoard) << off.x << "," << off.y;
        EXPECT_EQ(theGame.mUpcomingAtoms().size(), 1u);
    }
}

TEST_F(BoardTest, ClicksDoNothingWhilePausedOrWithoutAGame)
{
    // No game is running yet, so whatever the board already holds must survive the click.
    size_t const left = theGame.mAtomsOnBoard().size();
    ClickSquare(2, 2);
    EXPECT_EQ(theGame.mAtomsOnBoard().size(), left) << "the last game's atoms stay";

    NewGame();
    FillTube(1);
    Key('p');
    size_t const onBoard = theGame.mAtomsOnBoard().size();
    ClickSquare(2, 2);
    EXPECT_EQ(theGame.mAtomsOnBoard().size(), onBoard);
    EXPECT_EQ(AtomAt(2, 2), nullptr);
}

TEST_F(BoardTest, ACompletedArcadeLevelWaitsForAClickThatPlacesNothing)
{
    NewGame();
    CompleteRing(0, 0);
    ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
    EXPECT_FALSE(Idle(board)) << "the tick waits on this screen";

    // The tube is filled so that a placing click would have an atom to use; the click instead only
    // starts the next level.
    FillTube(1);
    size_t const inTube = theGame.mUpcomingAtoms().size();
    ClickSquare(5, 5);
    EXPECT_EQ(board->GetBoardState(), kBoardPlaying);
    EXPECT_EQ(theGame.mCurrentLevel(), 2u);
    EXPECT_EQ(AtomAt(5, 5), nullptr);
    // The size may drop as the new level starts, but the click never adds an atom to the tube.
    EXPECT_LE(theGame.mUpcomingAtoms().size(), inTube);
}

TEST_F(BoardTest, SurvivalLevelsFollowWithoutLeavingPlay)
{
    // In a survival game a finished level moves straight to the next one, with no level-completed
    // screen to wait on.
    NewGame(kSurvivalGame);
    CompleteRing(0, 0);
    EXPECT_EQ(board->GetBoardState(), kBoardPlaying);
    EXPECT_EQ(theGame.mCurrentLevel(), 2u);
}

// No level runs on the level-completed screen: the pause keys have nothing
// to pause, and Esc ends the game at once, as on the paused screen, since no
// tick comes there to end it.
TEST_F(BoardTest, PauseKeysAreIgnoredAndEscapeEndsTheGameOnTheLevelCompletedScreen)
{
    NewGame();
    CompleteRing(0, 0);
    ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);

    for (int code : std::initializer_list<int>{'P', 'p', WXK_TAB}) {
        Key(code);
        EXPECT_EQ(board->GetBoardState(), kBoardLevelCompleted);
        EXPECT_FALSE(theGame.mGamePaused());
    }

    // The answer object sets the reply the name dialog gives while it exists and records how often
    // the dialog appeared and what it showed.
    NameDialogAnswer answer(wxID_CANCEL, "");
    Key(WXK_ESCAPE);
    EXPECT_FALSE(theGame.mGameActive());
    EXPECT_EQ(board->GetBoardState(), kBoardGameOver);
    EXPECT_EQ(answer.shown, 1) << "the ring scored, so the name dialog comes";
    EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());
    // Ending the game here must not start the level that the waiting click would have started.
    EXPECT_EQ(theGame.mCurrentLevel(), 1u) << "no next level was started";
}

TEST_F(BoardTest, EscapeEndsTheGameAtTheNextTickOrAtOnceWhenPaused)
{
    NewGame();
    Key(WXK_ESCAPE);
    EXPECT_FALSE(theGame.mGameActive());
    // Right after Esc the game is inactive, but the screen and buttons stay as they were until the
    // tick.
    EXPECT_EQ(board->GetBoardState(), kBoardPlaying);
    EXPECT_FALSE(QuorvFrame::mainMenuButton->IsShown());
    EXPECT_FALSE(Idle(board));
    EXPECT_EQ(board->GetBoardState(), kBoardGameOver);
    EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());

    // Back to the title before the second game, so that it begins from the same state as the
    // first.
    BackToTitle();
    NewGame();
    Key('p');
    Key(WXK_ESCAPE);
    EXPECT_FALSE(theGame.mGameActive());
    EXPECT_EQ(board->GetBoardState(), kBoardGameOver);
    EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());
}

TEST_F(BoardTest, AnOverflowingTubeWithNoLifeLeftEndsTheGameAtTheTick)
{
    NewGame();
    // Two lives, and a full tube costs one each time an atom is due.
    for (int i = 0; i < 3 && theGame.mGameActive(); ++i) {
        FillTube(kMaxUpcomingAtoms);
        ManualClock::mAdvance(60001);
        Idle(board);
    }
    EXPECT_FALSE(theGame.mGameActive());
    EXPECT_EQ(board->GetBoardState(), kBoardGameOver);
    EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());
}

TEST_F(BoardTest, AScoreThatDoesNotQualifyShowsNoNameDialog)
{
    NameDialogAnswer answer(wxID_OK, "Nobody");
    NewGame();
    EndWithEscape();
    // A zero score does not qualify, so the dialog must never appear despite its OK answer.
    EXPECT_EQ(theGame.mScore(), 0);
    EXPECT_EQ(answer.shown, 0);
    EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());
}

TEST_F(BoardTest, ANameEnteredForAQualifyingScoreIsRecordedAndOfferedNextTime)
{
    {
        NameDialogAnswer answer(wxID_OK, "Ann Example");
        ScoreAndEnd();
        ASSERT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.title, "High score");
        EXPECT_EQ(answer.message, "A new high score!");
        EXPECT_EQ(answer.offered, "A winner is you!");
    }
    auto const& table = *theHighScores.mHighScores(kArcadeGame);
    // The front entry of the arcade table is the best score, and the cast gives access to the
    // level and date fields.
    auto const* best = static_cast<tQuorvHighScore const*>(table.front());
    EXPECT_EQ(best->fName, "Ann Example");
    EXPECT_EQ(best->fScore, theGame.mScore());
    EXPECT_EQ(best->fLevel, 2u);
    EXPECT_EQ(best->fDate, wxDateTime::Today().Format("%d %b %Y").utf8_string());
    EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());

    BackToTitle();
    NameDialogAnswer again(wxID_CANCEL, "");
    ScoreAndEnd();
    // The second dialog offers the name entered last time as its default text.
    EXPECT_EQ(again.offered, "Ann Example");
}

TEST_F(BoardTest, ACancelledOrEmptyNameRecordsNothing)
{
    // Both a cancelled dialog and OK with an empty name must leave every arcade entry at score 0.
    for (int answerId : {wxID_CANCEL, wxID_OK}) {
        BackToTitle();
        NameDialogAnswer answer(answerId, "");
        ScoreAndEnd();
        EXPECT_EQ(answer.shown, 1);
        for (tHighScore const* entry : *theHighScores.mHighScores(kArcadeGame))
            EXPECT_EQ(entry->fScore, 0) << "an entry was recorded";
        EXPECT_TRUE(QuorvFrame::mainMenuButton->IsShown());
    }
}

TEST_F(BoardTest, TheReticleSquareFollowsTheMouseInEveryStateAndRepaintsOnlyOnAChange)
{
    wxSize const s = Square();
    // The counter counts the board's paints, and the first Pump clears pending paints so that they
    // are not counted.
    PaintCounter counter(board);
    int& paints = counter.count;
    Pump();

    paints = 0;
    Mouse(wxEVT_MOTION, 3 * s.x + 1, 4 * s.y + 1);
    // Update handles any pending repaint now, so the counter sees it before the check.
    board->Update();
    Pump();
    EXPECT_EQ(board->GetReticleSquare(), wxPoint(3, 4));
    EXPECT_GT(paints, 0);

    paints = 0;
    // The bottom-right pixel of square (3, 4): the reticle stays on that square, so nothing is
    // repainted.
    Mouse(wxEVT_MOTION, 3 * s.x + s.x - 1, 4 * s.y + s.y - 1);
    board->Update();
    Pump();
    EXPECT_EQ(paints, 0) << "a move within one square";

    // Movement past the board's right edge keeps the last square instead of clearing it.
    Mouse(wxEVT_MOTION, 10 * s.x + 3, 4 * s.y);
    EXPECT_EQ(board->GetReticleSquare(), wxPoint(3, 4)) << "off the board";

    board->DisplayHelp();
    Mouse(wxEVT_MOTION, 0, 0);
    EXPECT_EQ(board->GetReticleSquare(), wxPoint(0, 0));
}

TEST_F(BoardTest, TAndMFlipTheirSettingsDuringAGame)
{
    NewGame();
    // Each press flips its setting whichever case the letter has, so 't' followed by 'T' gives on
    // and then off.
    Key('t');
    EXPECT_TRUE(QuorvPreferences::useReticle);
    Key('T');
    EXPECT_FALSE(QuorvPreferences::useReticle);

    Key('m');
    EXPECT_TRUE(QuorvPreferences::playMusic);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kInPlayMusic));
    Key('M');
    EXPECT_FALSE(QuorvPreferences::playMusic);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kInPlayMusic));
}

// The tracks playing after each step of a game, with music on and off. With
// music off the board starts and stops no track, but the level-complete one
// is the engine's and plays whatever the setting.
TEST_F(BoardTest, MusicFollowsTheScreensOnlyWithMusicOn)
{
    // A step's action and the set of tracks that must be playing after it, with music on and with
    // music off.
    struct Step {
        char const* what;
        std::function<void()> take;
        std::set<SoundId> withMusic;
        std::set<SoundId> withoutMusic;
    } const steps[] = {
        {"a new game", [] { NewGame(); }, {kInPlayMusic}, {}},
        {"a completed level",
         [] {
             CompleteRing(0, 0);
             ASSERT_EQ(TheWorld().board->GetBoardState(), kBoardLevelCompleted);
         },
         {kLevelCompleteMusic},
         {kLevelCompleteMusic}},
        // Without music the level's track plays on to its end.
        {"the next level", [] { ClickSquare(5, 5); }, {kInPlayMusic}, {kLevelCompleteMusic}},
        {"the game's end", [this] { EndWithEscape(); }, {kGameOverMusic}, {kLevelCompleteMusic}},
        {"back to the title", [] { Key(WXK_ESCAPE); }, {kTitleMusic}, {kLevelCompleteMusic}},
        // The title music already plays: a game-over track is left alone.
        {"the help screen and back, a game-over track playing",
         [this] {
             // Started directly on the sound player, apart from any screen change.
             gSoundPlayer.mPlaySound(kGameOverMusic, false);
             board->DisplayHelp();
             board->DisplayMainMenu();
         },
         {kTitleMusic, kGameOverMusic},
         {kLevelCompleteMusic, kGameOverMusic}},
    };
    // Each pass starts at the title with every track stopped, and the canceling answer keeps the
    // name dialog from blocking the game's end.
    for (bool music : {true, false}) {
        BackToTitle();
        StopAllMusic();
        QuorvPreferences::playMusic = music;
        NameDialogAnswer answer(wxID_CANCEL, "");
        for (Step const& step : steps) {
            SCOPED_TRACE(std::string(step.what) + (music ? ", music on" : ", music off"));
            step.take();
            std::set<SoundId> const& expected = music ? step.withMusic : step.withoutMusic;
            // Each music track must be playing exactly when it is in the expected set, so a stray
            // track also fails.
            for (SoundId track : kMusicTracks)
                EXPECT_EQ(gSoundPlayer.mIsPlaying(track), expected.count(track) == 1)
                    << "track " << track;
        }
    }
    // Stopping the music here keeps tracks from carrying over into later tests.
    StopAllMusic();
}

TEST_F(BoardTest, EscapeOnTheLevelCompletedScreenSwapsTheLevelMusicForTheGameOverMusic)
{
    QuorvPreferences::playMusic = true;
    NewGame();
    CompleteRing(0, 0);
    ASSERT_TRUE(gSoundPlayer.mIsPlaying(kLevelCompleteMusic));
    NameDialogAnswer answer(wxID_CANCEL, "");
    Key(WXK_ESCAPE);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kLevelCompleteMusic));
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kGameOverMusic));
}

// Every change of the board's screen gives the board the keyboard focus, so
// that the new screen's keys work at once, whichever command brought the
// screen up and whichever window held the focus before (here the tube view
// stands for any other control).
TEST_F(BoardTest, EveryChangeOfScreenGivesTheBoardTheKeyboardFocus)
{
    // The changes run in order and each depends on the one before: the pause needs a game, and the
    // end while paused needs the pause.
    struct Change {
        char const* what;
        std::function<void()> make;
        BoardState screen;
    } const changes[] = {
        {"help button", [&] { Command(wxEVT_BUTTON, wxID_HELP); }, kBoardHelp},
        {"main-menu button", [&] { Command(wxEVT_BUTTON, kMainMenuButtonId); }, kBoardTitle},
        {"high-scores button", [&] { Command(wxEVT_BUTTON, kHighScoresButtonId); },
         kBoardHighScores},
        {"new game from the menu", [&] { Command(wxEVT_MENU, kNewGameMenuId); }, kBoardPlaying},
        {"pause", [] { Key('p'); }, kBoardPaused},
        {"the game's end while paused", [] { Key(WXK_ESCAPE); }, kBoardGameOver},
        {"new game button", [&] { Command(wxEVT_BUTTON, kNewGameButtonId); }, kBoardPlaying},
        {"a completed level", [] { CompleteRing(0, 0); }, kBoardLevelCompleted},
        {"the game's end at the tick",
         [&] {
             ClickSquare(5, 5);
             // The click that starts the next level may already put focus on the board, so the
             // focus is moved away again before the game ends.
             TheWorld().tube->SetFocus();
             Pump();
             // The game is ended directly, and only the tick brings up the game-over screen.
             theGame.mEndGame();
             Idle(board);
         },
         kBoardGameOver},
    };
    // One canceling answer covers both game ends in the list.
    NameDialogAnswer noName(wxID_CANCEL, "");
    for (Change const& change : changes) {
        TheWorld().tube->SetFocus();
        Pump();
        // Focus starts away from the board each time, so finding it on the board afterwards is the
        // change's doing.
        ASSERT_NE(wxWindow::FindFocus(), board) << change.what;
        change.make();
        Pump();
        EXPECT_EQ(board->GetBoardState(), change.screen) << change.what;
        EXPECT_EQ(wxWindow::FindFocus(), board) << change.what;
    }
}

// The same through the X server: a real click on the new-game button, then
// real key presses, which reach the board only if it holds the focus.
TEST_F(BoardTest, RealKeysReachTheBoardAfterTheNewGameButtonWasClicked)
{
    // The simulator sends real input events, so they go through focus handling the way a user's
    // input does.
    wxUIActionSimulator input;
    wxBitmapButton* newGame = QuorvFrame::gameButtons[0];
    wxRect const button = newGame->GetScreenRect();
    // The pointer goes to the centre of the new-game button's screen rectangle before clicking.
    input.MouseMove(button.GetPosition() + button.GetSize() / 2);
    input.MouseClick();
    // If the game never becomes active, this ASSERT stops the test before the key presses.
    ASSERT_TRUE(WaitFor([] { return theGame.mGameActive(); })) << "the click did not arrive";

    input.Char('p');
    EXPECT_TRUE(WaitFor([&] { return board->GetBoardState() == kBoardPaused; }));
    // Tab must reach the board as a key; if it moved the focus instead, the board would stay
    // paused.
    input.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] { return board->GetBoardState() == kBoardPlaying; }))
        << "Tab pauses and resumes; it does not move the focus on";
}

} // namespace

// RunWindowTests runs every test in the file, and its result is the process exit code.
int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
