#include "QuorvBoard.h"

#include <wx/datetime.h>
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

    static char const* const screenFiles[kNumScreens] = {"title.png",       "game_over.png",
                                                         "game_paused.png", "level_completed.png",
                                                         "help.png",        "high_scores.png"};
    for (int i = 0; i < kNumScreens; ++i)
        screenImages[i] = mLoadBitmap(screenFiles[i]);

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

void QuorvBoard::RepaintBoard()
{
    Refresh(true, nullptr);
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
// Screens

void QuorvBoard::GameStarted()
{
    boardState = kBoardPlaying;
    RepaintBoard();
    // The button or menu item that started the game may hold the keyboard
    // focus; the game's keys only reach the board while it has it.
    SetFocus();
    if (QuorvPreferences::playMusic) {
        gSoundPlayer.mStopSound(kLevelCompleteMusic);
        gSoundPlayer.mPlaySound(kInPlayMusic, true);
    }
}

void QuorvBoard::DisplayHelp()
{
    boardState = kBoardHelp;
    RepaintBoard();
    QuorvFrame::ShowGameButtons(false);
}

void QuorvBoard::DisplayHighScores()
{
    boardState = kBoardHighScores;
    RepaintBoard();
    QuorvFrame::ShowGameButtons(false);
}

void QuorvBoard::DisplayMainMenu()
{
    boardState = kBoardTitle;
    RepaintBoard();
    QuorvFrame::ShowGameButtons(true);
    if (QuorvPreferences::playMusic && !gSoundPlayer.mIsPlaying(kTitleMusic)) {
        gSoundPlayer.mStopSound(kGameOverMusic);
        gSoundPlayer.mPlaySound(kTitleMusic, true);
    }
}

void QuorvBoard::ArcadeLevelCompleted()
{
    if (gThis == nullptr)
        return;
    gThis->boardState = kBoardLevelCompleted;
    gThis->RepaintBoard();
}

// ---------------------------------------------------------------------------
// A game's end

void QuorvBoard::HandleGameEnded()
{
    long const score = theGame.mScore();
    long const table = theGame.mGetGameType();

    if (theHighScores.mQualifiesAsATopScore(static_cast<int32_t>(score),
                                            static_cast<uint32_t>(table))) {
        wxString const name = wxGetTextFromUser(
            "A new high score!", "High score", wxString::FromUTF8(theHighScores.mNameLastEntered()),
            this, -1, -1, true);
        if (!name.empty()) {
            tQuorvHighScore* entry = new tQuorvHighScore();
            entry->fName = name.utf8_string();
            entry->fScore = static_cast<int32_t>(theGame.mScore());
            entry->fLevel = static_cast<uint32_t>(theGame.mCurrentLevel());
            entry->fDate = wxDateTime::Today().Format("%d %b %Y").utf8_string();
            theHighScores.mSubmitScore(entry, static_cast<uint32_t>(table));
        }
    }

    QuorvFrame::ShowMainMenuButton(true);
}

// Ends the running game where the board can show the end at once, without
// waiting for a tick that its state does not run.
void QuorvBoard::EndGameNow()
{
    theGame.mEndGame();
    boardState = kBoardGameOver;
    RepaintBoard();
    HandleGameEnded();
}

// ---------------------------------------------------------------------------
// The tick

// A picture button that was clicked, or another control of the main window,
// may have kept the keyboard focus; the game's keys only reach the board
// while it has it. Focus held by another window, such as an open dialog, is
// left where it is.
void QuorvBoard::KeepKeyboardFocus()
{
    wxWindow* focus = FindFocus();
    if (focus == this || !IsShownOnScreen())
        return;
    if (focus != nullptr && wxGetTopLevelParent(focus) != wxGetTopLevelParent(this))
        return;
    SetFocus();
}

void QuorvBoard::OnIdle(wxIdleEvent& event)
{
    if (theGame.mGameActive())
        KeepKeyboardFocus();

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
        boardState = kBoardGameOver;
        RepaintBoard();
        HandleGameEnded();
    }
}

// ---------------------------------------------------------------------------
// Mouse and keys

void QuorvBoard::OnMouseDown(wxMouseEvent& event)
{
    if (boardState == kBoardLevelCompleted) {
        theGame.mAdvanceCurrentLevel();
        boardState = kBoardPlaying;
        RepaintBoard();
        if (QuorvPreferences::playMusic) {
            gSoundPlayer.mStopSound(kLevelCompleteMusic);
            gSoundPlayer.mPlaySound(kInPlayMusic, true);
        }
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

void QuorvBoard::OnKeyDown(wxKeyEvent& event)
{
    bool const gameActive = theGame.mGameActive();

    switch (event.GetKeyCode()) {
    case 'P':
    case 'p':
    case WXK_TAB:
        // The level-completed screen waits for its click; pausing there
        // would let a second press return to play on a finished level.
        if (gameActive && boardState != kBoardLevelCompleted) {
            boardState = theGame.mToggleGamePause() ? kBoardPaused : kBoardPlaying;
            RepaintBoard();
        }
        break;

    case WXK_ESCAPE:
        if (gameActive) {
            if (boardState == kBoardPlaying) {
                // The next tick finds the game ended and shows it.
                theGame.mEndGame();
            } else {
                // No tick runs in the other states (paused, level completed,
                // or a screen the main-menu button brought up during a
                // game), so the end is shown here; otherwise a qualifying
                // score would never be asked for. The level-complete music
                // gives way to the game-over music that the game's end starts.
                if (boardState == kBoardLevelCompleted && QuorvPreferences::playMusic)
                    gSoundPlayer.mStopSound(kLevelCompleteMusic);
                // The title's buttons would stand over the game-over screen,
                // the vote button on the main-menu button's corner.
                if (boardState == kBoardTitle)
                    QuorvFrame::ShowGameButtons(false);
                EndGameNow();
            }
        } else if (boardState == kBoardHelp || boardState == kBoardGameOver
                   || boardState == kBoardHighScores) {
            DisplayMainMenu();
        }
        break;

    case WXK_SPACE: theGame.mDropNextUpcomingAtom(); break;

    case 'M':
    case 'm':
        if (gameActive) {
            QuorvPreferences::playMusic = !QuorvPreferences::playMusic;
            if (QuorvPreferences::playMusic)
                gSoundPlayer.mPlaySound(kInPlayMusic, true);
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

    default: break;
    }
}

// ---------------------------------------------------------------------------
// Painting

namespace {

// Every text of the board is drawn in this face; only size and underline vary.
wxFont BoardFont(int size, bool underlined)
{
    return wxFont(size, wxFONTFAMILY_DECORATIVE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, underlined,
                  wxEmptyString);
}

// Five strokes from wide and dark to narrow and light make a bond look round.
struct BondStroke {
    unsigned char grey;
    int width;
};
constexpr BondStroke kBondStrokes[] = {{108, 13}, {137, 9}, {172, 7}, {187, 5}, {212, 3}};
constexpr int kNumBondStrokes = sizeof(kBondStrokes) / sizeof(kBondStrokes[0]);

wxColour const* BondColours()
{
    static wxColour const* colours = [] {
        static wxColour built[kNumBondStrokes];
        for (int i = 0; i < kNumBondStrokes; ++i)
            built[i] = wxColour(kBondStrokes[i].grey, kBondStrokes[i].grey, kBondStrokes[i].grey);
        return built;
    }();
    return colours;
}

// Lines of statistics, one under the other, each 10 pixels below the last.
// A negative x (centred text wider than the board) is drawn as it comes.
void DrawStatisticsLines(wxDC& dc, wxString const (&lines)[3], int boardWidth, int fixedX, int y)
{
    dc.SetFont(BoardFont(24, false));
    for (wxString const& line : lines) {
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(line, &width, &height);
        int const x = fixedX >= 0 ? fixedX : (boardWidth - width) / 2;
        dc.DrawText(line, x, y);
        y += height + 10;
    }
}

constexpr int kCentred = -1;

} // namespace

void QuorvBoard::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);

    int const w = squareSize.x;
    int const h = squareSize.y;

    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (int i = 0; i < boardSize.x; ++i)
        for (int j = 0; j < boardSize.y; ++j)
            dc.DrawRectangle(i * w, j * h, w, h);

    dc.SetPen(wxPen(*wxLIGHT_GREY, 2, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, boardSize.x * w, boardSize.y * h);

    dc.SetPen(wxPen(*wxRED, 3, wxPENSTYLE_SOLID));
    if (std::list<tWall> const* walls = theGame.mWalls()) {
        for (tWall const& wall : *walls) {
            wxPoint const a(wall.fFirst.fX * w, wall.fFirst.fY * h);
            wxPoint const b(wall.fSecond.fX * w, wall.fSecond.fY * h);
            if (a.y == b.y) {
                int const x = std::max(a.x, b.x);
                dc.DrawLine(x, b.y, x, b.y + h);
            } else if (a.x == b.x) {
                int const y = std::max(a.y, b.y);
                dc.DrawLine(b.x, y, b.x + w, y);
            }
        }
    }

    wxColour const* bondColours = BondColours();
    for (tAtomBond const& bond : theGame.mCurrentAtomBonds()) {
        tPoint const first = bond.fFirst->mGetLocation();
        tPoint const second = bond.fSecond->mGetLocation();
        wxPoint const p(first.fX * w + w / 2, first.fY * h + h / 2);
        wxPoint const q(second.fX * w + w / 2, second.fY * h + h / 2);
        for (int i = 0; i < kNumBondStrokes; ++i) {
            dc.SetPen(wxPen(bondColours[i], kBondStrokes[i].width, wxPENSTYLE_SOLID));
            dc.DrawLine(p, q);
        }
    }

    for (tAtom const* atom : theGame.mAtomsOnBoard()) {
        tPoint const at = atom->mGetLocation();
        if (atom->mType() == kBlockAtom) {
            if (blockImage != nullptr)
                dc.DrawBitmap(*blockImage, at.fX * w, at.fY * h, true);
        } else {
            mDrawAtom(dc, atom, at.fX * w, at.fY * h);
        }
    }

    if (reticleImage != nullptr && QuorvPreferences::useReticle)
        dc.DrawBitmap(*reticleImage, reticleSquare.x * w, reticleSquare.y * h, true);

    if (boardState <= kBoardHighScores) {
        if (wxBitmap const* screen = screenImages[boardState])
            dc.DrawBitmap(*screen, 0, 0, true);
        switch (boardState) {
        case kBoardLevelCompleted: DrawLevelCompletedText(dc); break;
        case kBoardHighScores: DrawHighScoresText(dc); break;
        case kBoardGameOver: DrawGameOverText(dc); break;
        default: break;
        }
    }
}

void QuorvBoard::DrawGameOverText(wxDC& dc)
{
    wxString const lines[3] = {
        wxString::Format("Molecules completed: %lu", theGame.mNumMoleculesCompleted()),
        wxString::Format("Largest molecule: %lu", theGame.mLargestMolecule()),
        wxString::Format("Longest completion chain: %lu", theGame.mLongestChain())};
    DrawStatisticsLines(dc, lines, GetSize().GetWidth(), kCentred, 194);
}

void QuorvBoard::DrawLevelCompletedText(wxDC& dc)
{
    // The bonus is shown as the unsigned number the level kept; the total
    // may be negative when the stray atoms cost more than the bonus.
    unsigned long const bonus = static_cast<uint32_t>(theGame.mBonusPoints());
    unsigned long const penalty = theGame.mStrayAtomPenalty();
    long const total = static_cast<int32_t>(static_cast<uint32_t>(theGame.mBonusPoints())
                                            - static_cast<uint32_t>(penalty));
    wxString const lines[3] = {wxString::Format("Bonus points: %lu", bonus),
                               wxString::Format("Stray atom penalty: %lu", penalty),
                               wxString::Format("Total points: %ld", total)};
    DrawStatisticsLines(dc, lines, GetSize().GetWidth(), 177, 170);
}

void QuorvBoard::DrawHighScoresText(wxDC& dc)
{
    int const boardWidth = GetSize().GetWidth();
    static char const* const titles[2] = {"Arcade levels", "Survival levels"};
    static char const* const headers[4] = {"Name", "Score", "Level", "Date"};
    static int const columns[4] = {35, 185, 290, 370};

    int y = 80;
    wxCoord width = 0, h = 0;
    for (int table = 0; table < 2; ++table) {
        if (table > 0)
            y += h + 8;
        dc.SetFont(BoardFont(22, false));
        dc.GetTextExtent(titles[table], &width, &h);
        dc.DrawText(titles[table], (boardWidth - width) / 2, y);

        dc.SetFont(BoardFont(18, true));
        y += h + 4;
        for (int c = 0; c < 4; ++c) {
            dc.GetTextExtent(headers[c], &width, &h);
            dc.DrawText(headers[c], columns[c], y);
        }

        // The rows are not measured: they follow each other by the height of
        // the underlined "Date" header.
        dc.SetFont(BoardFont(18, false));
        auto const* entries = theHighScores.mHighScores(table);
        if (entries == nullptr)
            continue;
        for (tHighScore const* score : *entries) {
            y += h + 4;
            dc.DrawText(wxString::FromUTF8(score->fName), columns[0], y);
            dc.DrawText(wxString::Format("%d", static_cast<int>(score->fScore)), columns[1], y);
            // Every entry is the game's own kind, made by its factory; an
            // entry of any other kind has no level or date to show.
            if (auto const* entry = dynamic_cast<tQuorvHighScore const*>(score)) {
                dc.DrawText(wxString::Format("%u", static_cast<unsigned>(entry->fLevel)),
                            columns[2], y);
                dc.DrawText(wxString::FromUTF8(entry->fDate), columns[3], y);
            }
        }
    }
}
