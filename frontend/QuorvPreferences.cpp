#include "QuorvPreferences.h"

#include "tPlayerFile.h"
#include "tSoundPlayer.h"

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/stdpaths.h>
#include <wx/sstream.h>
#include <wx/strconv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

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

// The settings file is written through a temporary file beside it, which
// needs the folder: on a fresh account nothing may have made ~/.config yet.
void MakeSettingsFolder()
{
    wxString const folder = wxStandardPaths::Get().GetUserConfigDir();
    if (!wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
}

// UTF-8, except that a NUL inside the text becomes 0xFF, a byte UTF-8 never
// uses. The store's Save cuts each line at its first NUL, line feed and all,
// and a file read from disk may hold NULs: the next line would be lost.
class NulKeepingUtf8 : public wxMBConv {
public:
    size_t ToWChar(wchar_t* dst, size_t dstLen, const char* src,
                   size_t srcLen = wxNO_LEN) const override
    {
        return wxConvUTF8.ToWChar(dst, dstLen, src, srcLen);
    }

    size_t FromWChar(char* dst, size_t dstLen, const wchar_t* src,
                     size_t srcLen = wxNO_LEN) const override
    {
        if (srcLen == wxNO_LEN)
            return wxConvUTF8.FromWChar(dst, dstLen, src, srcLen);
        size_t total = 0;
        for (size_t start = 0; start < srcLen;) {
            size_t end = start;
            while (end < srcLen && src[end] != 0)
                ++end;
            if (end > start) {
                size_t const converted =
                    wxConvUTF8.FromWChar(dst ? dst + total : nullptr, dst ? dstLen - total : 0,
                                         src + start, end - start);
                if (converted == wxCONV_FAILED)
                    return wxCONV_FAILED;
                total += converted;
            }
            if (end < srcLen) {
                if (dst && total >= dstLen)
                    return wxCONV_FAILED;
                // The last NUL ends the text.
                if (dst)
                    dst[total] = end + 1 == srcLen ? '\0' : '\xFF';
                ++total;
            }
            start = end + 1;
        }
        return total;
    }

    wxMBConv* Clone() const override { return new NulKeepingUtf8; }
};

// The store's file as the toolkit writes it.
std::string StoreText(wxFileConfig& store)
{
    wxMemoryOutputStream text;
    store.Save(text, NulKeepingUtf8());
    std::string bytes(text.GetSize(), '\0');
    if (!bytes.empty())
        text.CopyTo(&bytes[0], bytes.size());
    std::replace(bytes.begin(), bytes.end(), '\xFF', '\0');
    return bytes;
}

// Where the store keeps its file, made up as the store itself does when it
// is created on demand.
wxString SettingsFilePath()
{
    return wxFileConfig::GetLocalFileName(wxAppConsole::GetInstance()->GetAppName());
}

tPlayerFile::tOpening SettingsFileOpening(tPlayerFile const& file)
{
    std::FILE* stream = nullptr;
    tPlayerFile::tOpening const opening = file.mOpen(stream);
    if (stream != nullptr)
        std::fclose(stream);
    return opening;
}

// The store, made on demand as the toolkit makes it, except from a file far
// larger than the game writes one: the toolkit would read it whole, and hold
// many times its size in memory. The defaults stand in for it then.
wxConfigBase* TakeStore()
{
    if (wxConfigBase::Get(false) == nullptr) {
        tPlayerFile file(SettingsFilePath().utf8_string());
        if (SettingsFileOpening(file) == tPlayerFile::kTooLarge) {
            wxStringInputStream nothing(wxEmptyString);
            wxConfigBase::Set(new wxFileConfig(nothing));
        }
    }
    return wxConfigBase::Get(true);
}

struct Settings {
    GameType gameType;
    double soundVolume;
    bool playMusic;
    bool useReticle;
};

Settings CurrentSettings()
{
    return {QuorvPreferences::gameType, QuorvPreferences::soundVolume, QuorvPreferences::playMusic,
            QuorvPreferences::useReticle};
}

// The settings as this game last read them from the file or wrote them there.
// Before either, every key is this game's to write.
std::optional<Settings> settingsInFile;

// Another running game may have saved its own changes since this one read
// the file: under the lock the file is read again, and only the keys this
// game changed since, and any the file lacks, are written into it. A save
// that changes nothing writes nothing; one that cannot write keeps its
// changes for the next.
//
// The toolkit's own flush deletes the settings file before it renames its
// temporary file over it, and turns a link into a plain file: a game killed
// in between loses every setting. The same text goes through the atomic
// replace of the player's files instead; saving it to memory also tells the
// store its file is up to date, so it never flushes on its own.
void WriteChangedSettings(int lockPatience)
{
    wxString const path = SettingsFilePath();
    tPlayerFile file(path.utf8_string());
    if (file.mLock(lockPatience) != tPlayerFile::kLocked)
        return;
    tPlayerFile::tOpening const opening = SettingsFileOpening(file);
    if (opening != tPlayerFile::kOpened && opening != tPlayerFile::kMissing)
        return;

    // Read as the toolkit reads the store's file; it becomes the store.
    wxFileConfig& inFile =
        *new wxFileConfig(wxAppConsole::GetInstance()->GetAppName(), wxEmptyString, path,
                          wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    std::string const textBefore = StoreText(inFile);
    Settings const now = CurrentSettings();
    auto changed = [&inFile, &now](auto Settings::*setting, char const* key) {
        return !settingsInFile || now.*setting != settingsInFile.value().*setting
               || !inFile.HasEntry(key);
    };
    if (changed(&Settings::gameType, "gameType"))
        inFile.Write("gameType", static_cast<long>(now.gameType));
    if (changed(&Settings::soundVolume, "soundVolume"))
        inFile.Write("soundVolume", now.soundVolume);
    if (changed(&Settings::playMusic, "playMusic"))
        inFile.Write("playMusic", now.playMusic);
    if (changed(&Settings::useReticle, "useReticle"))
        inFile.Write("useReticle", now.useReticle);
    std::string const text = StoreText(inFile);
    if (text == textBefore || file.mReplace(text))
        settingsInFile = now;
    delete wxConfigBase::Set(&inFile);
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
    wxConfigBase* store = TakeStore();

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
    settingsInFile = CurrentSettings();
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
    // A store that cannot be written loses this run's settings without a
    // message box; the next start reads whatever the file still holds.
    wxLogNull quiet;
    MakeSettingsFolder();
    WriteChangedSettings(finalSave ? tPlayerFile::kExitPatience : tPlayerFile::kPlayingPatience);

    if (finalSave)
        delete wxConfigBase::Set(nullptr);
}
