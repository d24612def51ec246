#include "QuorvFrame.h"

#include <wx/generic/msgdlgg.h>
#include <wx/log.h>

#include "CoreFoundation.h"
#include "LaunchServices.h"
#include "QuorvBoard.h"
#include "QuorvPreferences.h"
#include "QuorvPrefsDialog.h"
#include "QuorvUpcomingAtoms.h"
#include "tQuorvGame.h"
#include "tSoundPlayer.h"

const char kVotePageAddress[] = "https://quorvale.example.org/vote";

// The main window; the lives callback takes no arguments and needs it as the
// parent of new life pictures.
static QuorvFrame* gThis = nullptr;

wxBitmapButton* QuorvFrame::gameButtons[QuorvFrame::kNumGameButtons] = {};
wxBitmapButton* QuorvFrame::mainMenuButton = nullptr;
wxBitmap* QuorvFrame::livesRemainingBitmap = nullptr;
wxBoxSizer* QuorvFrame::livesRemainingSizer = nullptr;
std::list<wxStaticBitmap*> QuorvFrame::livesRemainingBitmaps;
wxStaticText* QuorvFrame::scoreText = nullptr;
wxStaticText* QuorvFrame::levelText = nullptr;
wxStaticText* QuorvFrame::moleculesCompletedText = nullptr;
wxStaticText* QuorvFrame::minimumSizeText = nullptr;
wxStaticText* QuorvFrame::bonusPointsText = nullptr;
wxStaticText* QuorvFrame::moleculeSizeText = nullptr;

wxBEGIN_EVENT_TABLE(QuorvFrame, wxFrame)
    EVT_MENU(wxID_ABOUT, QuorvFrame::OnAbout)
    EVT_MENU(kNewGameMenuId, QuorvFrame::OnNewGame)
    EVT_MENU(wxID_PREFERENCES, QuorvFrame::OnOptions)
    EVT_BUTTON(kNewGameButtonId, QuorvFrame::OnNewGame)
    EVT_BUTTON(wxID_PREFERENCES, QuorvFrame::OnOptions)
    EVT_BUTTON(wxID_HELP, QuorvFrame::OnHelp)
    EVT_BUTTON(kHighScoresButtonId, QuorvFrame::OnHighScores)
    EVT_BUTTON(kExitButtonId, QuorvFrame::OnQuit)
    EVT_BUTTON(kMainMenuButtonId, QuorvFrame::OnMainMenu)
    EVT_BUTTON(kVoteButtonId, QuorvFrame::OnVote)
    EVT_TIMER(kSoundTimerId, QuorvFrame::OnTimer)
wxEND_EVENT_TABLE()

wxBitmap* LoadBitmap(wxString const& file)
{
    // A missing picture is the caller's to report; the toolkit's own log
    // window would only say it a second time, less clearly.
    wxLogNull quiet;
    return QuorvCanvas::mLoadBitmap(file);
}

// ---------------------------------------------------------------------------
// Construction

QuorvFrame::QuorvFrame(wxString const& title, wxPoint const& pos, wxSize const& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size,
              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN),
      board(nullptr),
      upcomingAtoms(nullptr),
      prefsDialog(nullptr),
      timer()
{
    gThis = this;
    prefsDialog = nullptr;
    livesRemainingBitmaps.clear();

    wxMenu* gameMenu = new wxMenu;
    gameMenu->Append(wxID_ABOUT, "&About...\tCtrl-A", "Show about dialog");
    gameMenu->Append(kNewGameMenuId, "N&ew game\tCtrl-N", "Start a new game.");
    gameMenu->Append(wxID_PREFERENCES, "Preferences...\tCtrl-,", "Edit game preferences.");
    wxMenuBar* menuBar = new wxMenuBar;
    menuBar->Append(gameMenu, "&Game");
    SetMenuBar(menuBar);

    board = new QuorvBoard(this);
    // The buttons are placed against the size the caller gave, so they are
    // made before the layout changes it.
    if (!CreateButtons())
        return;

    wxBoxSizer* mainRow = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* leftColumn = new wxBoxSizer(wxVERTICAL);
    leftColumn->Add(board, 0, wxALIGN_CENTER_HORIZONTAL);
    leftColumn->Add(CreateNumericValueDisplay("Level", 0, levelText), 0, wxTOP | wxBOTTOM, 10);
    mainRow->Add(leftColumn, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 18);

    wxBoxSizer* rightColumn = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* tubeRow = new wxBoxSizer(wxHORIZONTAL);
    upcomingAtoms = new QuorvUpcomingAtoms(this);
    if (!upcomingAtoms->TubePictureLoaded())
        missingPicture = "test_tube.png";
    if (!missingPicture.empty() || !CreateLivesColumn()) {
        delete mainRow;
        delete rightColumn;
        delete tubeRow;
        return;
    }
    tubeRow->Add(upcomingAtoms, 0);
    // The lives column is laid out on its own when a life comes or goes, in
    // the room the window's layout gave it; squeezed into one picture's
    // height, the toolkit would shrink every other life to nothing. It takes
    // the tube's full height instead and fills it from the top.
    tubeRow->Add(livesRemainingSizer, 0, wxEXPAND | wxLEFT, 10);
    rightColumn->Add(tubeRow, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);

    rightColumn->Add(CreateNumericValueDisplay("Score:", 0, scoreText), 0, wxALL, 5);
    rightColumn->Add(CreateNumericValueDisplay("Goal:", 0, moleculesCompletedText), 0, wxALL, 5);
    rightColumn->Add(CreateNumericValueDisplay("Min. size:", 0, minimumSizeText), 0, wxALL, 5);
    rightColumn->Add(CreateNumericValueDisplay("Bonus:", 0, bonusPointsText), 0, wxALL, 5);
    moleculeSizeText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    rightColumn->Add(moleculeSizeText, 0, wxALL, 5);
    mainRow->Add(rightColumn, 0, wxRIGHT | wxTOP | wxBOTTOM, 18);

    SetSizer(mainRow);
    mainRow->SetSizeHints(this);

    theGame.mSetCallbackFunction(kScoreCallback, UpdateScoreText);
    theGame.mSetCallbackFunction(kLivesRemainingCallback, UpdateLivesRemainingText);
    theGame.mSetCallbackFunction(kLevelCallback, UpdateLevelText);
    theGame.mSetCallbackFunction(kMoleculesCompletedCallback, UpdateMoleculesCompletedText);
    theGame.mSetCallbackFunction(kBonusPointsCallback, UpdateBonusPointsText);
    theGame.mSetCallbackFunction(kSizeOfLastMoleculeCallback, UpdateSizeOfLastMoleculeText);
    theGame.mSetCallbackFunction(kGameEndedCallback, GameEnded);

    timer.SetOwner(this, kSoundTimerId);
    timer.Start(1, false);
}

QuorvFrame::~QuorvFrame()
{
    if (prefsDialog) {
        prefsDialog->Destroy();
        prefsDialog = nullptr;
    }
    delete livesRemainingBitmap;
    livesRemainingBitmap = nullptr;

    // The children go with the base window, and the engine, which outlives
    // it, may still call back: the callbacks then find null and do nothing.
    if (gThis == this) {
        gThis = nullptr;
        for (wxBitmapButton*& button : gameButtons)
            button = nullptr;
        mainMenuButton = nullptr;
        livesRemainingSizer = nullptr;
        livesRemainingBitmaps.clear();
        scoreText = levelText = moleculesCompletedText = nullptr;
        minimumSizeText = bonusPointsText = moleculeSizeText = nullptr;
    }
}

wxFlexGridSizer* QuorvFrame::CreateNumericValueDisplay(wxString const& label, int value,
                                                       wxStaticText*& valueText)
{
    wxFlexGridSizer* display = new wxFlexGridSizer(2, 0, 0);
    display->SetFlexibleDirection(wxHORIZONTAL);
    display->Add(new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0), 0);
    valueText = new wxStaticText(this, wxID_ANY, wxString::Format("%d", value));
    display->Add(valueText, 0, wxLEFT, 5);
    return display;
}

// ---------------------------------------------------------------------------
// The picture buttons

namespace {

#ifdef __WXGTK3__
// GTK 3 frames each picture in a light-grey button of its theme, while every
// picture is a whole button already, drawn for the screens it lies on. The
// frame keeps its place around the picture but gives up its background,
// border and padding; a glow in the pictures' own colours marks the button
// under the pointer and the one pressed.
char const kPictureButtonCss[] =
    "button { background: none; border: none; box-shadow: none; padding: 0; margin: 0;"
    " min-width: 0; min-height: 0; border-radius: 999px; }"
    "button:hover { box-shadow: 0 0 3px 2px rgba(95, 225, 235, 0.8); }"
    "button:active { box-shadow: 0 0 3px 2px rgba(255, 214, 90, 0.95); }";

// wxWidgets styles its GTK widgets through a helper it keeps protected; a
// class derived from a window may name it.
struct PictureButtonFrame : wxBitmapButton {
    static void FitToPicture(wxBitmapButton* button)
    {
        void (wxWindowGTK::*applyCss)(char const*) = &PictureButtonFrame::GTKApplyCssStyle;
        (button->*applyCss)(kPictureButtonCss);
        // Any size worked out before still holds the theme's padding.
        button->InvalidateBestSize();
    }
};

// Without its padding the frame is exactly its picture's size. Made at that
// size, the button is not measured in the theme's frame first and again in
// its own: measuring a button works out its whole style.
wxSize PictureButtonSize(wxBitmap const& picture)
{
    return picture.GetSize();
}
#else
wxSize PictureButtonSize(wxBitmap const&)
{
    return wxDefaultSize;
}
#endif

} // namespace

wxBitmapButton* QuorvFrame::CreatePictureButton(wxString const& file, int id)
{
    wxBitmap* picture = LoadBitmap(file);
    if (!picture) {
        missingPicture = file;
        return nullptr;
    }
    wxBitmapButton* button = new wxBitmapButton(this, id, *picture, wxDefaultPosition,
                                                PictureButtonSize(*picture), wxBU_AUTODRAW);
    delete picture;
#ifdef __WXGTK3__
    PictureButtonFrame::FitToPicture(button);
#endif
    // A clicked button would keep the keyboard focus while the board's screen
    // waits for its keys, and a hidden one would hold it unseen.
    button->SetCanFocus(false);
    return button;
}

wxBitmapButton* QuorvFrame::CreateGameButton(wxString const& file, int y, int id)
{
    wxBitmapButton* button = CreatePictureButton(file, id);
    if (!button)
        return nullptr;
    wxSize const frame = GetSize();
    wxSize const own = button->GetSize();
    int const x = (frame.GetWidth() - own.GetWidth()) / 2;
    button->SetSize(x, y, -1, -1, wxSIZE_AUTO);
    return button;
}

bool QuorvFrame::CreateButtons()
{
    struct ColumnButton {
        const char* file;
        int id;
    };
    static const ColumnButton column[] = {
        {"but-new_game.png", kNewGameButtonId},
        {"but-options.png", wxID_PREFERENCES},
        {"but-help.png", wxID_HELP},
        {"but-high_scores.png", kHighScoresButtonId},
        {"but-exit.png", kExitButtonId},
    };
    int y = 175;
    for (int i = 0; i < 5; ++i) {
        gameButtons[i] = CreateGameButton(column[i].file, y, column[i].id);
        if (!gameButtons[i])
            return false;
        y += gameButtons[i]->GetSize().GetHeight() + 10;
    }

    // Both share the corner 4 pixels inside the board's bottom right, once the
    // layout has put the board at (18, 18).
    wxSize const boardPixels = board->GetSize();
    gameButtons[5] = CreatePictureButton("but-vote.png", kVoteButtonId);
    if (!gameButtons[5])
        return false;
    wxSize const vote = gameButtons[5]->GetSize();
    gameButtons[5]->SetSize(boardPixels.GetWidth() - vote.GetWidth() + 14,
                            boardPixels.GetHeight() - vote.GetHeight() + 14, -1, -1, wxSIZE_AUTO);

    mainMenuButton = CreatePictureButton("but-main_menu.png", kMainMenuButtonId);
    if (!mainMenuButton)
        return false;
    wxSize const mainMenu = mainMenuButton->GetSize();
    mainMenuButton->SetSize(boardPixels.GetWidth() - mainMenu.GetWidth() + 14,
                            boardPixels.GetHeight() - mainMenu.GetHeight() + 14, -1, -1,
                            wxSIZE_AUTO);
    mainMenuButton->Hide();
    return true;
}

void QuorvFrame::ShowGameButtons(bool show)
{
    if (show) {
        mainMenuButton->Hide();
        for (wxBitmapButton* button : gameButtons)
            button->Show(true);
    } else {
        for (wxBitmapButton* button : gameButtons)
            button->Hide();
    }
}

void QuorvFrame::ShowMainMenuButton(bool show)
{
    mainMenuButton->Show(show);
}

// ---------------------------------------------------------------------------
// The lives column

bool QuorvFrame::CreateLivesColumn()
{
    livesRemainingSizer = new wxBoxSizer(wxVERTICAL);
    livesRemainingBitmap = LoadBitmap("test_tube-sm.png");
    if (!livesRemainingBitmap) {
        missingPicture = "test_tube-sm.png";
        delete livesRemainingSizer;
        livesRemainingSizer = nullptr;
        return false;
    }
    // Keeps the column one picture wide and high when no life is shown.
    wxBitmap placeholder(livesRemainingBitmap->GetWidth(), livesRemainingBitmap->GetHeight(), -1);
    {
        wxMemoryDC dc(placeholder);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    placeholder.SetMask(new wxMask(placeholder, *wxBLACK));
    livesRemainingSizer->Add(
        new wxStaticBitmap(this, wxID_ANY, placeholder, wxDefaultPosition, wxDefaultSize, 0), 0);
    return true;
}

void QuorvFrame::UpdateLivesRemainingText()
{
    if (gThis == nullptr || livesRemainingBitmap == nullptr)
        return;
    unsigned const lives = theGame.mLivesRemaining();
    while (livesRemainingBitmaps.size() < lives) {
        wxStaticBitmap* life = new wxStaticBitmap(gThis, wxID_ANY, *livesRemainingBitmap,
                                                  wxDefaultPosition, wxDefaultSize, 0);
        livesRemainingSizer->Prepend(life, 0);
        livesRemainingSizer->Layout();
        livesRemainingBitmaps.push_back(life);
    }
    while (!livesRemainingBitmaps.empty() && livesRemainingBitmaps.size() > lives) {
        wxStaticBitmap* life = livesRemainingBitmaps.back();
        livesRemainingSizer->Detach(life);
        livesRemainingSizer->Layout();
        livesRemainingBitmaps.pop_back();
        life->Destroy();
    }
}

// ---------------------------------------------------------------------------
// The status displays

void QuorvFrame::UpdateScoreText()
{
    if (scoreText)
        scoreText->SetLabel(wxString::Format("%u", static_cast<unsigned>(theGame.mScore())));
}

void QuorvFrame::UpdateLevelText()
{
    unsigned const level = static_cast<unsigned>(theGame.mCurrentLevel());
    if (levelText) {
        const char* name = theGame.mCurrentLevelName();
        if (name[0] != '\0')
            levelText->SetLabel(wxString::Format("%u \"%s\"", level, wxString::FromUTF8(name)));
        else
            levelText->SetLabel(wxString::Format("%u", level));
    }
    if (minimumSizeText)
        minimumSizeText->SetLabel(
            wxString::Format("%u", static_cast<unsigned>(theGame.mMinimumMoleculeSize())));
}

void QuorvFrame::UpdateMoleculesCompletedText()
{
    if (moleculesCompletedText)
        moleculesCompletedText->SetLabel(
            wxString::Format("%u/%u", static_cast<unsigned>(theGame.mMoleculesCompleted()),
                             static_cast<unsigned>(theGame.mGoalToNextLevel())));
}

void QuorvFrame::UpdateBonusPointsText()
{
    if (bonusPointsText)
        bonusPointsText->SetLabel(
            wxString::Format("%u", static_cast<unsigned>(theGame.mBonusPoints())));
}

void QuorvFrame::UpdateSizeOfLastMoleculeText()
{
    if (!moleculeSizeText)
        return;
    unsigned const size = static_cast<unsigned>(theGame.mSizeOfLastMoleculeCompleted());
    moleculeSizeText->SetLabel(size != 0 ? wxString::Format("%u atoms!", size) : wxString());
}

void QuorvFrame::GameEnded()
{
    QuorvBoard::StartScreenMusic(kBoardGameOver);
}

// ---------------------------------------------------------------------------
// Commands

void QuorvFrame::StartNewGame()
{
    theGame.mNewGame();
    // A survival game reports neither a bonus nor a molecule's size at its
    // start; the texts would go on showing those of the game before it.
    UpdateBonusPointsText();
    UpdateSizeOfLastMoleculeText();
    board->GameStarted();
}

void QuorvFrame::OnQuit(wxCommandEvent&)
{
    Close(true);
}

void QuorvFrame::OnAbout(wxCommandEvent&)
{
    // A flood of input can bring the command again from inside the box's
    // own modal loop.
    if (aboutBoxOpen)
        return;
    wxString const text =
        "Quorvale: drop atoms on the board and fill every bond,\n"
        "build molecules before the test tube overflows.\n"
        "\t\n"
        "Game by the Quorvale project, 2026\n"
        "Music by the Quorvale project, https://quorvale.example.org/music\n"
        "Illustrations by the Quorvale project\n";
    // GTK 3's own message box shows no icon; the toolkit's generic one draws
    // the information icon beside the same title, text and button.
    wxGenericMessageDialog box(this, text, "Quorvale v1.02", wxOK | wxICON_INFORMATION);
    aboutBoxOpen = true;
    bool const held = board->HoldGameForDialog();
    box.ShowModal();
    if (held)
        board->ResumeGameAfterDialog();
    aboutBoxOpen = false;
}

void QuorvFrame::OnNewGame(wxCommandEvent&)
{
    gSoundPlayer.mStopSound(kTitleMusic);
    QuorvBoard::ShowScreenButtons(kBoardPlaying);
    StartNewGame();
}

void QuorvFrame::OnOptions(wxCommandEvent&)
{
    // A flood of input can bring the command again from inside the dialog's
    // own modal loop.
    if (prefsDialogOpen)
        return;
    if (!prefsDialog)
        prefsDialog = new QuorvPrefsDialog(this);
    else
        prefsDialog->ShowCurrentPreferences();
    prefsDialogOpen = true;
    bool const held = board->HoldGameForDialog();
    int const answer = prefsDialog->ShowModal();
    if (held)
        board->ResumeGameAfterDialog();
    prefsDialogOpen = false;
    if (answer != wxID_OK)
        return;
    prefsDialog->ApplyGamePreferences();
    if (QuorvPreferences::playMusic)
        board->MusicSwitchedOn();
}

void QuorvFrame::OnHelp(wxCommandEvent&)
{
    mainMenuButton->Show(true);
    board->DisplayHelp();
}

void QuorvFrame::OnHighScores(wxCommandEvent&)
{
    mainMenuButton->Show(true);
    board->DisplayHighScores();
}

void QuorvFrame::OnMainMenu(wxCommandEvent&)
{
    mainMenuButton->Hide();
    board->DisplayMainMenu();
}

void QuorvFrame::OnVote(wxCommandEvent&)
{
    CFURLRef url = CFURLCreateWithString(kCFAllocatorDefault, CFSTR(kVotePageAddress), nullptr);
    if (!url)
        return;
    LSOpenCFURLRef(url, nullptr);
    CFRelease(url);
}

void QuorvFrame::OnTimer(wxTimerEvent& event)
{
    if (event.GetId() == kSoundTimerId)
        gSoundPlayer.mUpdateSounds();
}
