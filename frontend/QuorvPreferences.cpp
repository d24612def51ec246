#include "QuorvPreferences.h"

#include "tSoundPlayer.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <cmath>

GameType QuorvPreferences::gameType = kArcadeGame;
double QuorvPreferences::soundVolume = 0.5;
bool QuorvPreferences::playMusic = true;
bool QuorvPreferences::useReticle = true;

namespace {

const double kDefaultSoundVolume = 0.5;

// The settings file can be edited by hand. The engine knows only two game
// types, so anything else plays arcade; a volume that is no number is the
// default, and one outside the gain's range is taken to its nearest end.
GameType UsableGameType(long stored)
{
    return stored == kSurvivalGame ? kSurvivalGame : kArcadeGame;
}

double UsableSoundVolume(double stored)
{
    if (std::isnan(stored))
        return kDefaultSoundVolume;
    return std::min(1.0, std::max(0.0, stored));
}

// The toolkit writes the settings file through a temporary file beside it and
// reports an error box when the folder is missing, which it is on a fresh
// account until something creates ~/.config.
void MakeSettingsFolder()
{
    wxString const folder = wxStandardPaths::Get().GetUserConfigDir();
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
}

} // namespace

void QuorvPreferences::UseXdgFileLayout()
{
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
}

void QuorvPreferences::LoadPreferences()
{
    UseXdgFileLayout();
    // A hand-edited file may hold lines or numbers the toolkit would warn of
    // in a message box at start-up; whatever it cannot use reads as the
    // default, without a word.
    wxLogNull quiet;
    wxConfigBase* store = wxConfigBase::Get(true);

    long storedGameType = kArcadeGame;
    store->Read("gameType", &storedGameType, static_cast<long>(kArcadeGame));
    gameType = UsableGameType(storedGameType);
    theGame.mSetGameType(gameType);

    double storedVolume = kDefaultSoundVolume;
    store->Read("soundVolume", &storedVolume, kDefaultSoundVolume);
    soundVolume = UsableSoundVolume(storedVolume);
    gSoundPlayer.mSetGainLevel(static_cast<float>(soundVolume));

    store->Read("playMusic", &playMusic, true);
    store->Read("useReticle", &useReticle, true);
}

void QuorvPreferences::SavePreferences(bool finalSave)
{
    theGame.mSetGameType(gameType);
    gSoundPlayer.mSetGainLevel(static_cast<float>(soundVolume));
    if (!playMusic) {
        gSoundPlayer.mStopSound(kTitleMusic);
        gSoundPlayer.mStopSound(kInPlayMusic);
    }

    UseXdgFileLayout();
    wxConfigBase* store = wxConfigBase::Get(true);
    // A store that cannot be written loses this run's settings without a
    // message box; the next start reads whatever the file still holds.
    wxLogNull quiet;
    MakeSettingsFolder();
    store->Write("gameType", static_cast<long>(gameType));
    store->Write("soundVolume", soundVolume);
    store->Write("playMusic", playMusic);
    store->Write("useReticle", useReticle);
    store->Flush(false);

    if (finalSave)
        delete wxConfigBase::Set(nullptr);
}
