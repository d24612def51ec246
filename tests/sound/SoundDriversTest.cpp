// What the sound player does whatever OpenAL Soft drives: its null driver,
// its wave driver (which writes down what was heard, measured here too), a
// driver whose device cannot be opened, as on a virtual machine or with a
// sound server that is down, and a driver that does not exist. Without a
// device the game goes on in silence: effects make no sound, music tracks are
// still made and keep time.
//
// OpenAL Soft reads its configuration once, at its first call, so each case
// runs in a child process of its own, set up for its driver before that call.

#include "ChildProcess.h"
#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "tSoundDataMp3.h"
#include "tSoundPlayer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <regex>
#include <string>

using namespace soundtest;

namespace {

struct Driver {
    const char* name;
    // OpenAL Soft's configuration; "HEARD" stands for the file the wave
    // driver writes.
    const char* config;
    bool opensDevice;
    bool heard;
    // All that start-up says on standard error, as a regular expression:
    // without a device the player says so, after what the library says.
    const char* startUpSays;
};

const Driver kDrivers[] = {
    {"null", "[general]\ndrivers = null\n", true, false, ""},
    {"wave",
     "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
     "hrtf = false\n[wave]\nfile = HEARD\n",
     true, true, ""},
    {"missing_device", "[general]\ndrivers = alsa\n[alsa]\ndevice = quorv-no-such-device\n", false,
     false, "[^]*Unable to initialze QuickTime!\n"},
    {"no_driver", "[general]\ndrivers = quorv-no-such-driver\n", false, false,
     "Unable to initialze QuickTime!\n"},
};

class SoundPlayerOnEveryDriver : public ::testing::TestWithParam<Driver> {
protected:
    struct Outcome {
        int status;
        std::string said;
    };

    // Runs `body` in a child process set up for the driver, with a player
    // started there. The child ends with status 2 when an expectation failed
    // in it (its report is printed with the test's); the player is closed
    // before the child ends, which finishes what the wave driver wrote.
    Outcome Run(std::function<void(std::unique_ptr<tSoundPlayer>& player)> const& body)
    {
        std::string config = GetParam().config;
        std::string::size_type const heard = config.find("HEARD");
        if (heard != std::string::npos)
            config.replace(heard, 5, HeardFile());
        std::string const configFile = made.mWrite("alsoft.conf", config);
        std::string const saidFile = made.mPath("said.txt");
        pid_t const child = StartChild([&] {
            setenv("ALSOFT_CONF", configFile.c_str(), 1);
            unsetenv("ALSOFT_DRIVERS");
            int const said = open(saidFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(said, STDERR_FILENO);
            auto player = std::make_unique<tSoundPlayer>();
            player->mInit(nullptr, nullptr);
            body(player);
            player.reset();
            _exit(::testing::Test::HasFailure() ? 2 : 0);
        });
        int const status = WaitForChild(child, std::chrono::seconds(60));
        return {status, ReadWholeFile(saidFile)};
    }

    std::string HeardFile() const { return made.mPath("heard.wav"); }

    // What was heard once the player is closed.
    Heard Finish(std::unique_ptr<tSoundPlayer>& player) const
    {
        player.reset();
        return ReadHeard(HeardFile());
    }

    TempFolder made{"sound"};
    std::string const folder = made.mPath();
};

TEST_P(SoundPlayerOnEveryDriver, StartUpSaysWhetherThereIsADeviceAndEffectsSoundOnlyWithOne)
{
    Driver const& driver = GetParam();
    std::string const tone = WriteWavTone(folder, "tone.wav", 0.5, 0.5f);
    Outcome const outcome = Run([&](std::unique_ptr<tSoundPlayer>& player) {
        player->mPreloadSound(kNewAtomSound, tone.c_str());
        player->mSetGainLevel(0.5f);
        player->mPlaySound(kNewAtomSound, true);
        EXPECT_EQ(player->mIsPlaying(kNewAtomSound), driver.opensDevice);
        player->mUpdateSounds();
        player->mStopSound(kNewAtomSound);
        EXPECT_FALSE(player->mIsPlaying(kNewAtomSound));
    });
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(std::regex_match(outcome.said, std::regex(driver.startUpSays))) << outcome.said;
}

// The movie services themselves: a readable file makes a movie with status 0.
TEST_P(SoundPlayerOnEveryDriver, TheLayerMakesAMovieOfAReadableFile)
{
    std::string const track = WriteMp3Tone(folder, "layer.mp3", 0.3, 0.5f);
    Outcome const outcome = Run([&](std::unique_ptr<tSoundPlayer>&) {
        FSSpec spec;
        MakeFSSpecFromPath(track.c_str(), &spec);
        SInt16 file = 0;
        ASSERT_EQ(OpenMovieFile(&spec, &file, fsRdPerm), noErr);
        Movie movie = nullptr;
        EXPECT_EQ(NewMovieFromFile(&movie, file, nullptr, nullptr, 0, nullptr), noErr);
        EXPECT_EQ(GetMoviesError(), noErr);
        CloseMovieFile(file);
        ASSERT_NE(movie, nullptr);

        SetMovieVolume(movie, 128);
        StartMovie(movie);
        EXPECT_EQ(GetMoviesError(), noErr);
        EXPECT_FALSE(IsMovieDone(movie));
        MoviesTask(nullptr, 0);
        EXPECT_EQ(GetMoviesError(), noErr);
        StopMovie(movie);
        DisposeMovie(movie);
        EXPECT_EQ(GetMoviesError(), noErr);
    });
    EXPECT_EQ(outcome.status, 0) << outcome.said;
}

// Done neither early nor never: a silent clock runs as a heard one would.
// Cut short and started again, a track is heard in part, then whole, and
// never twice at once.
TEST_P(SoundPlayerOnEveryDriver, TrackPlayedOnceEndsAfterItsLengthAndAReplayStartsItAfresh)
{
    double const length = 0.4;
    std::string const track = WriteMp3Tone(folder, "once.mp3", length, 0.5f);
    Outcome const outcome = Run([&](std::unique_ptr<tSoundPlayer>& player) {
        player->mPreloadSound(kLevelCompleteMusic, track.c_str());
        player->mStopSound(kLevelCompleteMusic); // never played: nothing to stop

        player->mPlaySound(kLevelCompleteMusic, false);
        EXPECT_TRUE(player->mIsPlaying(kLevelCompleteMusic));
        double const took = RunUntilSilent(*player, kLevelCompleteMusic, 20.0);
        EXPECT_FALSE(player->mIsPlaying(kLevelCompleteMusic));
        EXPECT_GE(took, 0.9 * length);
        EXPECT_LT(took, length + 1.6);

        // A finished track is still loaded: stopping releases it, playing
        // restarts it.
        player->mSetGainLevel(0.5f);
        player->mStopSound(kLevelCompleteMusic);
        player->mStopSound(kLevelCompleteMusic);
        player->mSetGainLevel(1.0f);
        RunFor(*player, 0.2);
        auto const replayed = std::chrono::steady_clock::now();
        player->mPlaySound(kLevelCompleteMusic, false);
        EXPECT_TRUE(player->mIsPlaying(kLevelCompleteMusic));
        RunFor(*player, 0.2);
        player->mPlaySound(kLevelCompleteMusic, false);
        EXPECT_TRUE(player->mIsPlaying(kLevelCompleteMusic));
        double const cut = SecondsSince(replayed);
        RunUntilSilent(*player, kLevelCompleteMusic, 20.0);
        EXPECT_FALSE(player->mIsPlaying(kLevelCompleteMusic));
        if (!GetParam().heard)
            return;

        Heard const heard = Finish(player);
        auto const bursts = heard.Bursts();
        ASSERT_EQ(bursts.size(), 2u);
        EXPECT_NEAR(bursts[0].second - bursts[0].first, length, 0.02);
        EXPECT_NEAR(bursts[1].second - bursts[1].first, cut + length, 0.04);
        double const single = heard.Rms(bursts[0].first + 0.02, bursts[0].second - 0.02);
        for (double at = bursts[1].first + 0.02; at < bursts[1].second - 0.05; at += 0.05)
            EXPECT_LT(heard.Rms(at, at + 0.05), single * 1.1)
                << "at " << at - bursts[1].first << " s";
    });
    EXPECT_EQ(outcome.status, 0) << outcome.said;
}

// Heard, the loop has no gap and no change of level over the track's end.
TEST_P(SoundPlayerOnEveryDriver, LoopingTrackPlaysOnPastItsEndUntilStopped)
{
    std::string const track = WriteMp3Tone(folder, "title.mp3", 0.3, 0.5f);
    Outcome const outcome = Run([&](std::unique_ptr<tSoundPlayer>& player) {
        player->mPreloadSound(kTitleMusic, track.c_str());
        auto const started = std::chrono::steady_clock::now();
        player->mPlaySound(kTitleMusic, true);
        RunFor(*player, 1.2);
        EXPECT_TRUE(player->mIsPlaying(kTitleMusic));
        player->mSetGainLevel(0.25f);
        player->mStopSound(kTitleMusic);
        double const played = SecondsSince(started);
        EXPECT_FALSE(player->mIsPlaying(kTitleMusic));
        if (!GetParam().heard)
            return;

        Heard const heard = Finish(player);
        auto const bursts = heard.Bursts(0.003);
        ASSERT_EQ(bursts.size(), 1u);
        EXPECT_NEAR(bursts[0].second - bursts[0].first, played, 0.06);
        double const start = bursts[0].first;
        double const steady = heard.Rms(start + 0.05, start + 1.1);
        for (double at = start + 0.05; at < start + 1.05; at += 0.05)
            EXPECT_NEAR(heard.Rms(at, at + 0.05) / steady, 1.0, 0.05)
                << "at " << at - start << " s";
    });
    EXPECT_EQ(outcome.status, 0) << outcome.said;
}

// A music track that cannot be played ends the game with a message and
// status 1, at its first play and not before, device or not.
TEST_P(SoundPlayerOnEveryDriver, TrackThatCannotBePlayedEndsTheProcessWithItsMessage)
{
    made.mWrite("words.mp3", "These are words, not music.\n");
    mkdir(made.mPath("folder.mp3").c_str(), 0755);
    struct Case {
        const char* name;
        const char* message;
    } const cases[] = {
        {"missing.mp3", "OS Error \\(-43\\): Can't make FSRef from path\n"},
        {"folder.mp3", "Path is a directory\n"},
        {"words.mp3", "OS Error \\(-2048\\): Can't create movie from file\n"},
        {"words.mp3/inside.mp3", "OS Error \\(-120\\): Can't make FSRef from path\n"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const track = made.mPath(c.name);
        Outcome const outcome = Run([&](std::unique_ptr<tSoundPlayer>& player) {
            player->mPreloadSound(kInPlayMusic, track.c_str());
            player->mPlaySound(kInPlayMusic, true);
        });
        EXPECT_EQ(outcome.status, 1);
        EXPECT_TRUE(std::regex_match(outcome.said,
                                     std::regex(std::string(GetParam().startUpSays) + c.message)))
            << outcome.said;
    }
}

INSTANTIATE_TEST_SUITE_P(AudioDriver, SoundPlayerOnEveryDriver, ::testing::ValuesIn(kDrivers),
                         [](::testing::TestParamInfo<Driver> const& info) {
                             return std::string(info.param.name);
                         });

} // namespace
