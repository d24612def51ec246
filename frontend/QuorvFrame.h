#ifndef QUORVFRAME_H
#define QUORVFRAME_H

#include <list>

#include <wx/wx.h>

class QuorvBoard;
class QuorvUpcomingAtoms;
class QuorvPrefsDialog;

// Command identifiers of the main window; the options and help buttons use
// the toolkit's wxID_PREFERENCES and wxID_HELP.
enum {
    kNewGameMenuId = 3,
    kNewGameButtonId = 4,
    kHighScoresButtonId = 5,
    kExitButtonId = 6,
    kMainMenuButtonId = 7,
    kVoteButtonId = 8,
    kSoundTimerId = 9
};

// The web page of the vote button.
extern const char kVotePageAddress[];

// The one main window: board and level display on the left, the tube with the
// lives column and the status displays on the right, the picture buttons over
// the board, and the timer that keeps the music going. The engine reports to
// it through static callbacks, which find the window through static members.
class QuorvFrame : public wxFrame {
public:
    QuorvFrame(wxString const& title, wxPoint const& pos, wxSize const& size);
    ~QuorvFrame() override;

    // Empty when every picture of the window loaded; otherwise the file of the
    // first that did not, and the window was left unfinished from there on:
    // its creator must report it and not show the window.
    wxString const& MissingPicture() const { return missingPicture; }

    void StartNewGame();
    wxFlexGridSizer* CreateNumericValueDisplay(wxString const& label, int value,
                                               wxStaticText*& valueText);
    wxBitmapButton* CreateGameButton(wxString const& file, int y, int id);

    static void ShowGameButtons(bool show);
    static void ShowMainMenuButton(bool show);

    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnNewGame(wxCommandEvent& event);
    void OnOptions(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnHighScores(wxCommandEvent& event);
    void OnMainMenu(wxCommandEvent& event);
    void OnVote(wxCommandEvent& event);
    void OnTimer(wxTimerEvent& event);

    static void UpdateScoreText();
    static void UpdateLivesRemainingText();
    static void UpdateLevelText();
    static void UpdateMoleculesCompletedText();
    static void UpdateBonusPointsText();
    static void UpdateSizeOfLastMoleculeText();
    static void GameEnded();

    QuorvBoard* board;
    QuorvUpcomingAtoms* upcomingAtoms;
    QuorvPrefsDialog* prefsDialog;
    wxTimer timer;

    static constexpr int kNumGameButtons = 6;
    static wxBitmapButton* gameButtons[kNumGameButtons];
    static wxBitmapButton* mainMenuButton;

    static wxBitmap* livesRemainingBitmap;
    static wxBoxSizer* livesRemainingSizer;
    static std::list<wxStaticBitmap*> livesRemainingBitmaps;

    static wxStaticText* scoreText;
    static wxStaticText* levelText;
    static wxStaticText* moleculesCompletedText;
    static wxStaticText* minimumSizeText;
    static wxStaticText* bonusPointsText;
    static wxStaticText* moleculeSizeText;

private:
    bool CreateButtons();
    wxBitmapButton* CreatePictureButton(wxString const& file, int id);
    bool CreateLivesColumn();

    wxString missingPicture;
    bool aboutBoxOpen = false;
    bool prefsDialogOpen = false;

    wxDECLARE_EVENT_TABLE();
};

// The picture in the file as a new bitmap the caller owns, or null.
wxBitmap* LoadBitmap(wxString const& file);

#endif
