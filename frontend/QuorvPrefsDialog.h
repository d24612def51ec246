#ifndef QUORVPREFSDIALOG_H
#define QUORVPREFSDIALOG_H

#include <wx/wx.h>

// The modal "Preferences" dialog: game type, effects volume, music and
// reticle. The main window makes it once and shows it again each time.
class QuorvPrefsDialog : public wxDialog {
public:
    explicit QuorvPrefsDialog(wxWindow* parent);
    ~QuorvPrefsDialog() override;

    // Sets the controls from the settings as they are now: the M and T keys
    // and a cancelled showing may have left the controls behind them.
    void ShowCurrentPreferences();
    // Copies the controls into the settings and saves them.
    void ApplyGamePreferences();

    wxRadioBox* gameTypeRadioBox;
    wxSlider* soundFXVolumeSlider;
    wxCheckBox* playMusicCheckBox;
    wxCheckBox* useReticleCheckBox;
};

#endif
