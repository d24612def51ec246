#ifndef QUORVBOARD_H
#define QUORVBOARD_H

#include <cstdint>
#include <string>

#include <wx/wx.h>

#include "QuorvCanvas.h"

// What the board shows over its squares. States 0 to 5 each have a screen
// picture (the index into screenImages); only kBoardPlaying runs the tick.
enum BoardState : std::int32_t {
    kBoardTitle = 0,
    kBoardGameOver = 1,
    kBoardPaused = 2,
    kBoardLevelCompleted = 3,
    kBoardHelp = 4,
    kBoardHighScores = 5,
    kBoardPlaying = 6
};

// The 10 x 9 board, the screens around the games, the player's mouse and
// keys, and the game's tick on idle events. Its painting, from OnPaint down,
// is in QuorvBoardPainting.cpp.
class QuorvBoard : public QuorvCanvas {
public:
    explicit QuorvBoard(wxFrame* parent);
    ~QuorvBoard() override;

    void GameStarted();
    void DisplayHelp();
    void DisplayMainMenu();
    void DisplayHighScores();
    static void ArcadeLevelCompleted();
    void HandleGameEnded();

    // A modal dialog takes every input, so the game must not run on under
    // it. HoldGameForDialog pauses a game in play, behind the pause screen,
    // and says whether it did; the one that it paused is handed back with
    // ResumeGameAfterDialog once the dialog has closed.
    bool HoldGameForDialog();
    void ResumeGameAfterDialog();

    // What goes with each screen: the picture buttons over the board, and
    // the music that starts as the screen comes up.
    static void ShowScreenButtons(BoardState screen);
    static void StartScreenMusic(BoardState screen);
    // With music switched on, the music of the screen on show.
    void MusicSwitchedOn();

    // A name or date of the high-score file as text to show. The file keeps
    // whatever bytes a name was written with; those that are not UTF-8 show
    // as the replacement character, so the rest of the name still shows.
    static wxString ShownText(std::string const& bytes);

    BoardState GetBoardState() const { return boardState; }
    wxPoint GetReticleSquare() const { return reticleSquare; }

    void OnPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnMouseDown(wxMouseEvent& event);
    void OnMouseMove(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

private:
    static constexpr int kNumScreens = 6;

    bool SquareAt(wxPoint const& pixel, wxPoint& square) const;
    void RepaintBoard();
    void EndGameNow();
    void HandleEscape();
    void ShowScreen(BoardState screen);

    bool ScreenHidesBoard();
    // The layers of a paint, in the order OnPaint draws them.
    void DrawGrid(wxDC& dc);
    void DrawBorder(wxDC& dc);
    void DrawWalls(wxDC& dc);
    void DrawBonds(wxDC& dc);
    void DrawAtomsAndBlocks(wxDC& dc);
    void DrawReticle(wxDC& dc);
    void DrawScreen(wxDC& dc);
    wxBitmap const* ScreenImage(BoardState screen);
    // The texts over three of the screens, drawn by DrawScreen.
    void DrawGameOverText(wxDC& dc);
    void DrawLevelCompletedText(wxDC& dc);
    void DrawHighScoresText(wxDC& dc);

    // The paint tests draw each screen's text alone, to tell it from the
    // screen picture under it.
    friend class QuorvBoardTestAccess;

    wxSize boardSize;
    wxBitmap* blockImage;
    wxBitmap* reticleImage;
    wxPoint reticleSquare;
    // Only the title is decoded with the board: each other screen waits
    // until it is first shown, so start-up pays for no picture it does not
    // show. A screen whose file could not be read is not tried again.
    wxBitmap* screenImages[kNumScreens];
    bool screenLoadTried[kNumScreens];
    BoardState boardState;

    wxDECLARE_EVENT_TABLE();
};

#endif
