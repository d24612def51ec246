#include "FuzzFile.h"
#include "QuorvPreferences.h"

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "settings: %s\n", what);
        std::abort();
    }
}

void RequireUsable()
{
    Require(QuorvPreferences::gameType == kArcadeGame || QuorvPreferences::gameType == kSurvivalGame,
            "a game type the engine cannot play");
    Require(QuorvPreferences::soundVolume >= 0.0 && QuorvPreferences::soundVolume <= 1.0,
            "a volume outside the gain's range");
}

// The store of the running game, but over the given file.
void UseStore(const char* path)
{
    delete wxConfigBase::Set(new wxFileConfig("Quorvale", wxEmptyString, path, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE));
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The settings folder the save makes must be ours, never the user's.
    static FuzzFile marker(nullptr, 0, "marker");
    setenv("XDG_CONFIG_HOME", marker.mFolder().c_str(), 1);
    static wxInitializer toolkit;
    if (!toolkit.IsOk())
        std::abort();
    wxLog::EnableLogging(false);
    return 0;
}

// Whatever the settings file holds, the four values read from it are ones
// the game can use, and saving them gives a file that reads back alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size, "Quorvale.conf");
    UseStore(file.mPath());
    QuorvPreferences::LoadPreferences();
    RequireUsable();

    const GameType gameType = QuorvPreferences::gameType;
    const double soundVolume = QuorvPreferences::soundVolume;
    const bool playMusic = QuorvPreferences::playMusic;
    const bool useReticle = QuorvPreferences::useReticle;
    QuorvPreferences::SavePreferences(false);

    UseStore(file.mPath());
    QuorvPreferences::LoadPreferences();
    RequireUsable();
    Require(QuorvPreferences::gameType == gameType && QuorvPreferences::playMusic == playMusic
                && QuorvPreferences::useReticle == useReticle
                && std::fabs(QuorvPreferences::soundVolume - soundVolume) < 1e-5,
            "the values changed in a save and a load");
    delete wxConfigBase::Set(nullptr);
    return 0;
}
