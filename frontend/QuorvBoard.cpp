#include "QuorvBoard.h"

#include <wx/datetime.h>
#include <wx/log.h>
#include <wx/textdlg.h>

#include "QuorvFrame.h"
#include "QuorvPreferences.h"
#include "tHighScoresHandler.h"
#include "tQuorvGame.h"
#include "tQuorvHighScore.h"
#include "tSoundPlayer.h"
#include "tTimer.h"

// The one board; the engine's arcade-level callback takes no arguments and
// finds the board through it.
static QuorvBoard* gThis = nullptr;

wxBEGIN_EVENT_TABLE(QuorvBoard, wxScrolledWindow)
    EVT_PAINT(QuorvBoard::OnPaint)
    EVT_IDLE(QuorvBoard::OnIdle)
    EVT_LEFT_DOWN(QuorvBoard::OnMouseDown)
    EVT_MOTION(QuorvBoard::OnMouseMove)
    EVT_KEY_DOWN(QuorvBoard::OnKeyDown)
wxEND_EVENT_TABLE()

QuorvBoard::QuorvBoard(wxFrame* parent) : QuorvCanvas(parent)
{
    gThis = this;

    boardSize = wxSize(BOARD_WIDTH, BOARD_HEIGHT);
    wxSize const pixels(boardSize.x * squareSize.x, boardSize.y * squareSize.y);
    SetSize(pixels.x, pixels.y);
    // A sizer lays a window out at its minimum size, not at the size it was
    // given; without this the board could come out smaller than its squares.
    SetMinSize(pixels);

    blockImage = mLoadBitmap("atom_block.png");
    reticleImage = mLoadBitmap("reticle.png");

    reticleSquare = wxPoint(-1, -1);
    boardState = kBoardTitle;

    for (int i = 0; i < kNumScreens; ++i) {
        screenImages[i] = nullptr;
        screenLoadTried[i] = false;
    }
    ScreenImage(kBoardTitle);

    theGame.mSetCallbackFunction(kArcadeLevelCompletedCallback, ArcadeLevelCompleted);
}

QuorvBoard::~QuorvBoard()
{
    for (int i = 0; i < kNumScreens; ++i) {
        delete screenImages[i];
        screenImages[i] = nullptr;
    }
    delete blockImage;
    blockImage = nullptr;
    delete reticleImage;
    reticleImage = nullptr;
    if (gThis == this)
        gThis = nullptr;
}

wxBitmap const* QuorvBoard::ScreenImage(BoardState screen)
{
    static char const* const screenFiles[kNumScreens] = {"title.png",       "game_over.png",
                                                         "game_paused.png", "level_completed.png",
                                                         "help.png",        "high_scores.png"};
    if (!screenLoadTried[screen]) {
        screenLoadTried[screen] = true;
        // A screen that cannot be read is left out without a word, also when
        // that comes to light in the middle of a game.
        wxLogNull quiet;
        screenImages[screen] = mLoadBitmap(screenFiles[screen]);
    }
    return screenImages[screen];
}

void QuorvBoard::RepaintBoard()
{
    Refresh(true, nullptr);
}

// Every screen takes keys of its own (Esc at the least), and the command that
// brought it up may have come from the menu, a picture button or a dialog:
// the board takes the keyboard focus whenever its screen changes.
void QuorvBoard::ShowScreen(BoardState screen)
{
    boardState = screen;
    RepaintBoard();
    SetFocus();
}

// False for a pixel outside the 10 x 9 squares, and for every pixel while
// no square size is known.
bool QuorvBoard::SquareAt(wxPoint const& pixel, wxPoint& square) const
{
    if (squareSize.x <= 0 || squareSize.y <= 0)
        return false;
    square = wxPoint(pixel.x / squareSize.x, pixel.y / squareSize.y);
    return square.x >= 0 && square.x < boardSize.x && square.y >= 0 && square.y < boardSize.y;
}

// ---------------------------------------------------------------------------
// What goes with each screen
//
// The buttons over the board and the music are switched where a screen comes
// up, through these two. The main window shows the main-menu button itself
// when its help and high-score buttons bring those screens up, and hides it
// when that button leads back to the title. Of the music, start-up starts
// the title's, the engine the level-complete screen's; the help, high-score
// and paused screens keep whatever plays.

void QuorvBoard::ShowScreenButtons(BoardState screen)
{
    switch (screen) {
    case kBoardTitle:
        // Showing the six game buttons hides the main-menu button.
        QuorvFrame::ShowGameButtons(true);
        break;
    case kBoardHelp:
    case kBoardHighScores: QuorvFrame::ShowGameButtons(false); break;
    case kBoardPlaying:
        // The title must not be reached over a running game, from the
        // main-menu button of the screen the game was started on.
        QuorvFrame::ShowGameButtons(false);
        QuorvFrame::ShowMainMenuButton(false);
        break;
    case kBoardGameOver: QuorvFrame::ShowMainMenuButton(true); break;
    default: break;
    }
}

// Only with music on.
void QuorvBoard::StartScreenMusic(BoardState screen)
{
    if (!QuorvPreferences::playMusic)
        return;
    switch (screen) {
    case kBoardTitle:
        // Back from the help or high-score screen, it plays on.
        if (!gSoundPlayer.mIsPlaying(kTitleMusic))
            gSoundPlayer.mPlayMusic(kTitleMusic, true);
        break;
    case kBoardPlaying: gSoundPlayer.mPlayMusic(kInPlayMusic, true); break;
    case kBoardGameOver: gSoundPlayer.mPlayMusic(kGameOverMusic, false); break;
    default: break;
    }
}

// Music switched on, by the M key or the preferences, is the game's during a
// game and the title's between games. The level-completed and game-over
// screens' own tracks play on alone; the click that leaves the
// level-completed screen starts the game's music.
void QuorvBoard::MusicSwitchedOn()
{
    bool const inGame = theGame.mGameActive();
    SoundId const music = inGame ? kInPlayMusic : kTitleMusic;
    SoundId const screenTrack = inGame ? kLevelCompleteMusic : kGameOverMusic;
    BoardState const trackScreen = inGame ? kBoardLevelCompleted : kBoardGameOver;
    if (boardState == trackScreen && gSoundPlayer.mIsPlaying(screenTrack))
        return;
    if (!gSoundPlayer.mIsPlaying(music))
        gSoundPlayer.mPlayMusic(music, true);
}

// ---------------------------------------------------------------------------
// Screens

void QuorvBoard::GameStarted()
{
    ShowScreen(kBoardPlaying);
    StartScreenMusic(kBoardPlaying);
}

void QuorvBoard::DisplayHelp()
{
    ShowScreen(kBoardHelp);
    ShowScreenButtons(kBoardHelp);
}

void QuorvBoard::DisplayHighScores()
{
    ShowScreen(kBoardHighScores);
    ShowScreenButtons(kBoardHighScores);
}

void QuorvBoard::DisplayMainMenu()
{
    ShowScreen(kBoardTitle);
    ShowScreenButtons(kBoardTitle);
    StartScreenMusic(kBoardTitle);
}

void QuorvBoard::ArcadeLevelCompleted()
{
    if (gThis == nullptr)
        return;
    gThis->ShowScreen(kBoardLevelCompleted);
}

// ---------------------------------------------------------------------------
// Dialogs over a game

// A game the player has paused, or one whose screen runs no tick, is left as
// it is. The pause screen hides the board, as the pause key does, so that a
// dialog gives no time to study it that the pause key would not.
bool QuorvBoard::HoldGameForDialog()
{
    if (boardState != kBoardPlaying || !theGame.mGameActive() || theGame.mGamePaused())
        return false;
    theGame.mToggleGamePause();
    ShowScreen(kBoardPaused);
    return true;
}

void QuorvBoard::ResumeGameAfterDialog()
{
    if (boardState != kBoardPaused || !theGame.mGameActive() || !theGame.mGamePaused())
        return;
    theGame.mToggleGamePause();
    ShowScreen(kBoardPlaying);
}

// ---------------------------------------------------------------------------
// A game's end

wxString QuorvBoard::ShownText(std::string const& bytes)
{
    wxString shown = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!shown.empty() || bytes.empty())
        return shown;
    // Character by character: the length a UTF-8 lead byte announces, and
    // whether those bytes decode; any other byte stands for itself alone.
    for (std::size_t i = 0; i < bytes.size();) {
        unsigned char const lead = static_cast<unsigned char>(bytes[i]);
        std::size_t const length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        wxString const character = length > 0 && i + length <= bytes.size()
                                       ? wxString::FromUTF8(bytes.data() + i, length)
                                       : wxString();
        if (character.empty()) {
            shown += wxUniChar(0xFFFD);
            ++i;
        } else {
            shown += character;
            i += length;
        }
    }
    return shown;
}

void QuorvBoard::HandleGameEnded()
{
    long const score = theGame.mScore();
    long const table = theGame.mGetGameType();

    if (theHighScores.mQualifiesAsATopScore(static_cast<int32_t>(score),
                                            static_cast<uint32_t>(table))) {
        wxString const name =
            wxGetTextFromUser("A new high score!", "High score",
                              ShownText(theHighScores.mNameLastEntered()), this, -1, -1, true);
        if (!name.empty()) {
            tQuorvHighScore* entry = new tQuorvHighScore();
            entry->fName = name.utf8_string();
            entry->fScore = static_cast<int32_t>(theGame.mScore());
            entry->fLevel = static_cast<uint32_t>(theGame.mCurrentLevel());
            entry->fDate = wxDateTime::Today().Format("%d %b %Y").utf8_string();
            theHighScores.mSubmitScore(entry, static_cast<uint32_t>(table));
        }
    }

    ShowScreenButtons(kBoardGameOver);
}

// Ends the running game where the board can show the end at once, without
// waiting for a tick that its state does not run.
void QuorvBoard::EndGameNow()
{
    theGame.mEndGame();
    ShowScreen(kBoardGameOver);
    HandleGameEnded();
}

// ---------------------------------------------------------------------------
// The tick

void QuorvBoard::OnIdle(wxIdleEvent& event)
{
    if (theGame.mGamePaused() || boardState != kBoardPlaying)
        return;

    theTimer.mUpdateTimer();

    if (theGame.mUpdateGame(false)) {
        // The engine moves the offered bond on by itself, so a pending choice
        // needs a repaint on every tick.
        if (theGame.mAtomNeedsBondSet())
            RepaintBoard();
        event.RequestMore(true);
    } else {
        // The game-over screen goes up before the modal name dialog, so that
        // it is painted behind it.
        ShowScreen(kBoardGameOver);
        HandleGameEnded();
    }
}

// ---------------------------------------------------------------------------
// Mouse and keys

void QuorvBoard::OnMouseDown(wxMouseEvent& event)
{
    // The toolkit leaves the focus where it was; a player who clicks the
    // board means to play on it.
    SetFocus();

    if (boardState == kBoardLevelCompleted) {
        theGame.mAdvanceCurrentLevel();
        ShowScreen(kBoardPlaying);
        StartScreenMusic(kBoardPlaying);
        return;
    }

    if (!theGame.mGameActive() || theGame.mGamePaused())
        return;

    wxPoint square;
    if (!SquareAt(event.GetPosition(), square))
        return;
    if (theGame.mPlaceNextAtom(square.x, square.y))
        RepaintBoard();
}

void QuorvBoard::OnMouseMove(wxMouseEvent& event)
{
    wxPoint square;
    if (!SquareAt(event.GetPosition(), square) || square == reticleSquare)
        return;
    reticleSquare = square;
    RepaintBoard();
}

// Esc ends a running game, whatever screen shows it; between games it leads
// from the help, high-score and game-over screens back to the title.
void QuorvBoard::HandleEscape()
{
    if (!theGame.mGameActive()) {
        if (boardState == kBoardHelp || boardState == kBoardGameOver
            || boardState == kBoardHighScores)
            DisplayMainMenu();
        return;
    }

    if (boardState == kBoardPlaying) {
        // The next tick finds the game ended and shows it.
        theGame.mEndGame();
        return;
    }

    // No tick runs in the other states (paused, level completed), so the end
    // is shown here; otherwise a qualifying score would never be asked for.
    EndGameNow();
}

// The board sees every key before the menu does, and picks its action by
// the key code alone: Ctrl, Alt or Meta with a game key is that game key.
// The menu's own keys (Ctrl-A, Ctrl-N, Ctrl-, and the mnemonic Alt-G) are
// none of the game's, so they, like every other key, go on to the menu.
void QuorvBoard::OnKeyDown(wxKeyEvent& event)
{
    bool const gameActive = theGame.mGameActive();

    switch (event.GetKeyCode()) {
    case 'P':
    case 'p':
    case WXK_TAB:
        // The level-completed screen waits for its click; pausing there
        // would let a second press return to play on a finished level.
        if (gameActive && boardState != kBoardLevelCompleted)
            ShowScreen(theGame.mToggleGamePause() ? kBoardPaused : kBoardPlaying);
        break;

    case WXK_ESCAPE: HandleEscape(); break;

    case WXK_SPACE:
        // An atom dropped on the level-completed screen would fill the
        // finished level's tube and run its bonus down.
        if (boardState != kBoardLevelCompleted)
            theGame.mDropNextUpcomingAtom();
        break;

    case 'M':
    case 'm':
        if (gameActive) {
            QuorvPreferences::playMusic = !QuorvPreferences::playMusic;
            if (QuorvPreferences::playMusic)
                MusicSwitchedOn();
            else
                gSoundPlayer.mStopSound(kInPlayMusic);
        }
        break;

    case 'T':
    case 't':
        if (gameActive) {
            QuorvPreferences::useReticle = !QuorvPreferences::useReticle;
            RepaintBoard();
        }
        break;

    default: event.Skip(); break;
    }
}
