#include "FuzzFile.h"
#include "QuorvPreferences.h"

#include <wx/app.h>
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
    Require(QuorvPreferences::gameType == kArcadeGame
                || QuorvPreferences::gameType == kSurvivalGame,
            "a game type the engine cannot play");
    Require(QuorvPreferences::soundVolume >= 0.0 && QuorvPreferences::soundVolume <= 1.0,
            "a volume outside the gain's range");
}

// A line whose key begins with '!' makes that entry immutable: the store then
// refuses every write to it, as the person who edited the file asked.
bool HasImmutableEntry(const uint8_t* data, size_t size)
{
    bool lineStart = true;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (lineStart && c == '!')
            return true;
        if (c == '\n')
            lineStart = true;
        else if (c != ' ' && c != '\t')
            lineStart = false;
    }
    return false;
}

// The store of the running game, which finds its file in the XDG settings
// folder, here the input's own.
void UseStore(const FuzzFile& file)
{
    setenv("XDG_CONFIG_HOME", file.mFolder().c_str(), 1);
    delete wxConfigBase::Set(new wxFileConfig("Quorvale"));
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer toolkit;
    if (!toolkit.IsOk())
        std::abort();
    // The name of the settings file the game saves to.
    wxAppConsole::GetInstance()->SetAppName("Quorvale");
    QuorvPreferences::UseXdgFileLayout();
    // The toolkit's own checks of what it parses (an entry without a name,
    // say) are its business here; their reports would only slow the run.
    wxSetAssertHandler(nullptr);
    wxLog::EnableLogging(false);
    return 0;
}

// Whatever the settings file holds, the four values read from it are ones
// the game can use, and saving them gives a file that reads back alike
// (unless the file locks an entry against writes).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size, "Quorvale.conf");
    UseStore(file);
    QuorvPreferences::LoadPreferences();
    RequireUsable();

    const GameType gameType = QuorvPreferences::gameType;
    const double soundVolume = QuorvPreferences::soundVolume;
    const bool playMusic = QuorvPreferences::playMusic;
    const bool useReticle = QuorvPreferences::useReticle;
    QuorvPreferences::SavePreferences(false);

    UseStore(file);
    QuorvPreferences::LoadPreferences();
    RequireUsable();
    Require(HasImmutableEntry(data, size)
                || (QuorvPreferences::gameType == gameType
                    && QuorvPreferences::playMusic == playMusic
                    && QuorvPreferences::useReticle == useReticle
                    && std::fabs(QuorvPreferences::soundVolume - soundVolume) < 1e-5),
            "the values changed in a save and a load");
    delete wxConfigBase::Set(nullptr);
    return 0;
}
