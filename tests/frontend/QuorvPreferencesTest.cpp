// The four settings through a real configuration store in a temporary home
// folder: the defaults of a first run, the round trip, the first save on a
// fresh account, values a player edited out of range, the final save
// releasing the store, and what a save does to the engine and the music; and
// where the high scores go beside them.

#include "WxTestApp.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <wx/config.h>
#include <wx/fileconf.h>

#include "QuorvApp.h"
#include "QuorvPreferences.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "SoundId.h"
#include "tGameSoundFiles.h"
#include "tQuorvGame.h"
#include "tSoundPlayer.h"

namespace fs = std::filesystem;

namespace {

// Collects the toolkit's warnings and errors, each of which the player would
// otherwise see in a message box.
class ErrorLog : public wxLog {
public:
    std::vector<wxString> errors;

protected:
    void DoLogRecord(wxLogLevel level, wxString const& message, wxLogRecordInfo const&) override
    {
        if (level <= wxLOG_Warning)
            errors.push_back(message);
    }
};

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
        delete wxConfigBase::Set(nullptr);
        log = new ErrorLog;
        previousLog = wxLog::SetActiveTarget(log);

        QuorvPreferences::gameType = kArcadeGame;
        QuorvPreferences::soundVolume = 0.5;
        QuorvPreferences::playMusic = true;
        QuorvPreferences::useReticle = true;
    }

    void TearDown() override
    {
        delete wxConfigBase::Set(nullptr);
        wxLog::SetActiveTarget(previousLog);
        EXPECT_TRUE(log->errors.empty()) << log->errors.front();
        delete log;
    }

    fs::path SettingsFile() const { return home / ".config" / "Quorvale.conf"; }

    void WriteSettings(std::string const& text) const { WriteWholeFile(SettingsFile(), text); }
    std::string ReadSettings() const { return ReadWholeFile(SettingsFile()); }

    TempFolder made{"prefs"};
    fs::path const home = made.mPath();
    ErrorLog* log = nullptr;
    wxLog* previousLog = nullptr;
};

TEST_F(PreferencesTest, AFirstRunLoadsTheDefaultsAndWritesNothing)
{
    QuorvPreferences::gameType = kSurvivalGame;
    QuorvPreferences::soundVolume = 0.9;
    QuorvPreferences::playMusic = false;
    QuorvPreferences::useReticle = false;
    theGame.mSetGameType(kSurvivalGame);
    gSoundPlayer.mSetGainLevel(1.0f);

    QuorvPreferences::LoadPreferences();

    EXPECT_EQ(QuorvPreferences::gameType, kArcadeGame);
    EXPECT_EQ(QuorvPreferences::soundVolume, 0.5);
    EXPECT_TRUE(QuorvPreferences::playMusic);
    EXPECT_TRUE(QuorvPreferences::useReticle);
    EXPECT_EQ(theGame.mGetGameType(), kArcadeGame);
    EXPECT_FLOAT_EQ(gSoundPlayer.mGetGainLevel(), 0.5f);
    EXPECT_FALSE(fs::exists(home / ".config"));
}

// A fresh account has no ~/.config. The per-user data folder is made first,
// as at start-up; the settings file must not land on its path.
TEST_F(PreferencesTest, TheFirstSaveMakesItsFolderBesideTheDataFolder)
{
    fs::path const dataFolder = UserDataFolder().utf8_string();
    fs::create_directories(dataFolder);

    QuorvPreferences::LoadPreferences();
    QuorvPreferences::SavePreferences(false);

    ASSERT_TRUE(fs::is_regular_file(SettingsFile()));
    EXPECT_TRUE(fs::is_directory(dataFolder));
    EXPECT_NE(fs::weakly_canonical(dataFolder), fs::weakly_canonical(SettingsFile()));
    EXPECT_FALSE(fs::exists(dataFolder / "Quorvale.conf"));
    std::string const text = ReadSettings();
    for (const char* key : {"gameType=", "soundVolume=", "playMusic=", "useReticle="})
        EXPECT_NE(text.find(key), std::string::npos) << key;
}

// The high scores go to the XDG data folder, and never to the settings
// file's path, even when both base folders are one.
TEST_F(PreferencesTest, TheDataFolderFollowsTheXdgDataHome)
{
    fs::path const dataHome = home / "data";
    struct Case {
        const char* xdgDataHome; // null: unset
        const char* xdgConfigHome;
        fs::path folder;
    } const cases[] = {
        {nullptr, nullptr, home / ".local" / "share" / "Quorvale"},
        {"", nullptr, home / ".local" / "share" / "Quorvale"},
        {"relative/data", nullptr, home / ".local" / "share" / "Quorvale"},
        {dataHome.c_str(), nullptr, dataHome / "Quorvale"},
        {dataHome.c_str(), dataHome.c_str(), dataHome / "Quorvale"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.xdgDataHome ? c.xdgDataHome : "unset");
        for (auto [name, value] : {std::pair{"XDG_DATA_HOME", c.xdgDataHome},
                                   std::pair{"XDG_CONFIG_HOME", c.xdgConfigHome}}) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        fs::path const folder = UserDataFolder().utf8_string();
        EXPECT_EQ(folder, c.folder);
        QuorvPreferences::UseXdgFileLayout();
        fs::path const settings = wxFileConfig::GetLocalFileName("Quorvale").utf8_string();
        EXPECT_NE(folder, settings);
        EXPECT_NE(folder, settings.parent_path()) << "the settings file would sit among the data";
    }
}

TEST_F(PreferencesTest, SettingsComeBackAfterTheFinalSave)
{
    QuorvPreferences::gameType = kSurvivalGame;
    QuorvPreferences::soundVolume = 0.25;
    QuorvPreferences::playMusic = false;
    QuorvPreferences::useReticle = false;
    QuorvPreferences::SavePreferences(true);
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);

    QuorvPreferences::gameType = kArcadeGame;
    QuorvPreferences::soundVolume = 0.5;
    QuorvPreferences::playMusic = true;
    QuorvPreferences::useReticle = true;
    theGame.mSetGameType(kArcadeGame);
    QuorvPreferences::LoadPreferences();

    EXPECT_EQ(QuorvPreferences::gameType, kSurvivalGame);
    EXPECT_DOUBLE_EQ(QuorvPreferences::soundVolume, 0.25);
    EXPECT_FALSE(QuorvPreferences::playMusic);
    EXPECT_FALSE(QuorvPreferences::useReticle);
    EXPECT_EQ(theGame.mGetGameType(), kSurvivalGame);
    EXPECT_FLOAT_EQ(gSoundPlayer.mGetGainLevel(), 0.25f);
}

// Each save brings the file up to date, not only the last one; the store
// stays for the next save.
TEST_F(PreferencesTest, EverySaveReachesTheFile)
{
    QuorvPreferences::SavePreferences(false);
    ASSERT_NE(wxConfigBase::Get(false), nullptr);
    QuorvPreferences::gameType = kSurvivalGame;
    QuorvPreferences::SavePreferences(false);
    EXPECT_NE(ReadSettings().find("gameType=1"), std::string::npos) << ReadSettings();
    EXPECT_NE(wxConfigBase::Get(false), nullptr);
}

// A settings folder that cannot be made (here a file stands in its place)
// costs this run's settings, without a message box and without a crash.
TEST_F(PreferencesTest, AStoreThatCannotBeWrittenSaysNothing)
{
    WriteWholeFile(home / ".config", "not a folder");
    QuorvPreferences::LoadPreferences();
    QuorvPreferences::gameType = kSurvivalGame;
    QuorvPreferences::SavePreferences(false);
    QuorvPreferences::SavePreferences(true);
    EXPECT_EQ(wxConfigBase::Get(false), nullptr);
    EXPECT_EQ(theGame.mGetGameType(), kSurvivalGame);

    QuorvPreferences::LoadPreferences();
    EXPECT_EQ(QuorvPreferences::gameType, kArcadeGame);
}

// A save writes the file as the toolkit would: every line but the changed
// setting stays byte for byte, a NUL read from a damaged file included.
TEST_F(PreferencesTest, ASaveKeepsEveryLineItDoesNotChange)
{
    std::string const rest = "soundVolume=0.25\nplayMusic=0\nuseReticle=0\n# a note\n"
                             + std::string("stray\x01\0\0I=7\n", 11) + "[other]\nkey=value\n";
    WriteSettings("gameType=0\n" + rest);
    QuorvPreferences::LoadPreferences();
    QuorvPreferences::gameType = kSurvivalGame;
    QuorvPreferences::SavePreferences(true);

    EXPECT_EQ(ReadSettings(), "gameType=1\n" + rest);
}

struct StoredCase {
    const char* stored;
    GameType gameType;
    double soundVolume;
    bool playMusic;
};

TEST_F(PreferencesTest, ValuesEditedOutOfRangeAreMadeUsable)
{
    StoredCase const cases[] = {
        {"gameType=1\nsoundVolume=0.75\nplayMusic=0\n", kSurvivalGame, 0.75, false},
        {"gameType=7\nsoundVolume=1.5\n", kArcadeGame, 1.0, true},
        {"gameType=-1\nsoundVolume=-0.2\n", kArcadeGame, 0.0, true},
        {"gameType=survival\nsoundVolume=loud\nplayMusic=maybe\n", kArcadeGame, 0.5, true},
        {"gameType=1\nsoundVolume=nan\n", kSurvivalGame, 0.5, true},
        {"soundVolume=inf\n", kArcadeGame, 1.0, true},
        {"gameType=0\nsoundVolume=0\nplayMusic=1\n", kArcadeGame, 0.0, true},
        // The toolkit would warn of these in a message box at start-up; it
        // reads any number but 0 as set.
        {"playMusic=2\nuseReticle=-1\n", kArcadeGame, 0.5, true},
        {"gameType=1\nno setting here\n[unclosed\nsoundVolume=0.3\n", kSurvivalGame, 0.3, true},
    };
    for (StoredCase const& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteSettings(c.stored);
        delete wxConfigBase::Set(nullptr);
        theGame.mSetGameType(-5);
        QuorvPreferences::LoadPreferences();
        EXPECT_EQ(QuorvPreferences::gameType, c.gameType);
        EXPECT_EQ(theGame.mGetGameType(), c.gameType);
        EXPECT_DOUBLE_EQ(QuorvPreferences::soundVolume, c.soundVolume);
        EXPECT_FLOAT_EQ(gSoundPlayer.mGetGainLevel(), static_cast<float>(c.soundVolume));
        EXPECT_EQ(QuorvPreferences::playMusic, c.playMusic);
    }
}

// Music off stops the title and in-play tracks; the game-over and
// level-complete tracks end by themselves.
TEST_F(PreferencesTest, SavingWithMusicOffStopsTheLoopingTracks)
{
    std::vector<tGameSoundFiles::tFile> tracks;
    for (tGameSoundFiles::tFile const& file : tGameSoundFiles::kFiles)
        if (std::find(std::begin(kMusicTracks), std::end(kMusicTracks), file.fId)
            != std::end(kMusicTracks))
            tracks.push_back(file);
    for (tGameSoundFiles::tFile const& track : tracks) {
        gSoundPlayer.mPreloadSound(track.fId,
                                   (fs::path(QUORV_RESOURCES_DIR) / track.fFileName).c_str());
        gSoundPlayer.mPlaySound(track.fId, true);
        ASSERT_TRUE(gSoundPlayer.mIsPlaying(track.fId)) << track.fFileName;
    }

    QuorvPreferences::SavePreferences(false);
    for (tGameSoundFiles::tFile const& track : tracks)
        EXPECT_TRUE(gSoundPlayer.mIsPlaying(track.fId)) << "music on: " << track.fFileName;

    QuorvPreferences::playMusic = false;
    QuorvPreferences::SavePreferences(false);
    for (tGameSoundFiles::tFile const& track : tracks) {
        bool const looping = track.fId == kTitleMusic || track.fId == kInPlayMusic;
        EXPECT_EQ(gSoundPlayer.mIsPlaying(track.fId), !looping) << "music off: " << track.fFileName;
        gSoundPlayer.mStopSound(track.fId);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Listing the tests at build time opens no audio device.
    testing::InitGoogleTest(&argc, argv);
    if (!testing::GTEST_FLAG(list_tests))
        gSoundPlayer.mInit(&argc, argv);
    return RunWxTests(argc, argv);
}
