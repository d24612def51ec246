/*
 * Builds the preferences dialog's controls in a vertical sizer and moves values between them and
 * the static settings of QuorvPreferences. ShowCurrentPreferences fills the controls from the
 * settings, and ApplyGamePreferences copies them back and saves.
 */
#include "QuorvPrefsDialog.h"

#include <cmath>

#include "QuorvAssert.h"
#include "QuorvPreferences.h"

QuorvPrefsDialog::QuorvPrefsDialog(wxWindow* parent)
    : wxDialog(parent, -1, "Preferences", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)
{
    Centre(wxBOTH);

    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);

    wxString const gameTypes[] = {"Arcade (a series of unfortunate levels)",
                                  "Survival (how long can you last?)"};
    // The two methods below use the item index and the GameType value interchangeably, so the
    // items must stay in the order of the GameType values.
    gameTypeRadioBox = new wxRadioBox(this, wxID_ANY, "Game type", wxDefaultPosition, wxDefaultSize,
                                      2, gameTypes, 0, wxRA_SPECIFY_ROWS);

    wxBoxSizer* volumeRow = new wxBoxSizer(wxHORIZONTAL);
    volumeRow->Add(new wxStaticText(this, wxID_ANY, "Sound effects volume:"), 0);
    // The slider works in whole percent from 0 to 100, so a volume of 0.5 shows as 50.
    soundFXVolumeSlider = new wxSlider(this, wxID_ANY, 50, 0, 100, wxDefaultPosition, wxDefaultSize,
                                       wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_LABELS);
    volumeRow->Add(soundFXVolumeSlider, 0);

    playMusicCheckBox = new wxCheckBox(this, wxID_ANY, "Play music");
    useReticleCheckBox = new wxCheckBox(this, wxID_ANY, "Show location reticle");
    // Called before the controls go into the sizer, so they open with the stored settings rather
    // than their construction defaults.
    ShowCurrentPreferences();

    topSizer->Add(gameTypeRadioBox, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 16);
    topSizer->Add(volumeRow, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 16);
    topSizer->Add(playMusicCheckBox, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 16);
    topSizer->Add(useReticleCheckBox, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxTOP, 16);
    topSizer->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALIGN_RIGHT | wxALL, 16);

    SetSizer(topSizer);
    // Fits the dialog to the sizer's minimum size and makes that the dialog's minimum.
    topSizer->SetSizeHints(this);
}

QuorvPrefsDialog::~QuorvPrefsDialog()
{
}

void QuorvPrefsDialog::ShowCurrentPreferences()
{
    gameTypeRadioBox->SetSelection(QuorvPreferences::gameType);
    // The value is rounded rather than truncated because 0.57 * 100 is 56.99999999999999 in binary
    // floating point, and a plain cast would show 56.
    soundFXVolumeSlider->SetValue(
        static_cast<int>(std::lround(QuorvPreferences::soundVolume * 100.0)));
    playMusicCheckBox->SetValue(QuorvPreferences::playMusic);
    useReticleCheckBox->SetValue(QuorvPreferences::useReticle);
}

void QuorvPrefsDialog::ApplyGamePreferences()
{
    QUORV_ASSERT(soundFXVolumeSlider);
    QUORV_ASSERT(gameTypeRadioBox);
    QuorvPreferences::gameType = static_cast<GameType>(gameTypeRadioBox->GetSelection());
    // Turns the whole percent back into a fraction: 73 becomes 0.73, which lies inside the 0 to 1
    // range that loading clamps to.
    QuorvPreferences::soundVolume = soundFXVolumeSlider->GetValue() / 100.0;
    QuorvPreferences::playMusic = playMusicCheckBox->GetValue();
    QuorvPreferences::useReticle = useReticleCheckBox->GetValue();
    // Not the final save, so it waits only the shorter playing patience for the lock and keeps the
    // store alive.
    QuorvPreferences::SavePreferences(false);
}
