// A machine without a usable audio device: OpenAL Soft's only driver names a
// device that does not exist, as on a virtual machine or with a sound server
// that is down. The game goes on in silence: effects make no sound, music
// tracks are still made and keep time.

#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "tSoundDataMp3.h"
#include "tSoundPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace soundtest;

namespace {

// OpenAL Soft reads its configuration once, at its first call, so the device
// is taken away before any test runs; each process writes its own file.
struct NoDevice {
    TempFolder made{"sound"};
    std::string folder = made.mPath();

    NoDevice()
    {
        WriteWholeFile(folder + "/alsoft.conf",
                       "[general]\ndrivers = alsa\n[alsa]\ndevice = quorv-no-such-device\n");
        setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }
};

NoDevice const gNoDevice;

class NoAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        ::testing::internal::CaptureStderr();
        player = std::make_unique<tSoundPlayer>();
        player->mInit(nullptr, nullptr);
        startUpMessages = ::testing::internal::GetCapturedStderr();
    }

    std::string Write(char const* name, double seconds)
    {
        return WriteMp3Tone(gNoDevice.folder, name, seconds, 0.5f);
    }

    std::string startUpMessages;
    std::unique_ptr<tSoundPlayer> player;
};

// The library's own complaints about the device may come first.
TEST_F(NoAudioDeviceTest, StartUpSaysSoAndEffectsAreSilent)
{
    std::string const message = "Unable to initialze QuickTime!\n";
    ASSERT_GE(startUpMessages.size(), message.size()) << startUpMessages;
    EXPECT_EQ(startUpMessages.substr(startUpMessages.size() - message.size()), message);

    player->mPreloadSound(kNewAtomSound,
                          WriteWavTone(gNoDevice.folder, "tone.wav", 0.5, 0.5f).c_str());
    player->mSetGainLevel(0.5f);
    player->mPlaySound(kNewAtomSound, true);
    EXPECT_FALSE(player->mIsPlaying(kNewAtomSound));
    player->mUpdateSounds();
    player->mStopSound(kNewAtomSound);
    EXPECT_FALSE(player->mIsPlaying(kNewAtomSound));
}

// The movie services themselves: a readable file makes a movie with status 0.
TEST_F(NoAudioDeviceTest, TheLayerMakesAMovieOfAReadableFile)
{
    FSSpec spec;
    MakeFSSpecFromPath(Write("layer.mp3", 0.3).c_str(), &spec);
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
}

// Done neither early nor never: the silent clock runs as a heard one would.
TEST_F(NoAudioDeviceTest, TrackPlayedOnceEndsAfterItsLengthAndCanBePlayedAgain)
{
    double const length = 0.6;
    player->mPreloadSound(kLevelCompleteMusic, Write("once.mp3", length).c_str());

    player->mPlaySound(kLevelCompleteMusic, false);
    EXPECT_TRUE(player->mIsPlaying(kLevelCompleteMusic));
    double const took = RunUntilSilent(*player, kLevelCompleteMusic, 20.0);
    EXPECT_FALSE(player->mIsPlaying(kLevelCompleteMusic));
    EXPECT_GE(took, 0.9 * length);

    player->mPlaySound(kLevelCompleteMusic, false);
    EXPECT_TRUE(player->mIsPlaying(kLevelCompleteMusic));
    player->mStopSound(kLevelCompleteMusic);
    EXPECT_FALSE(player->mIsPlaying(kLevelCompleteMusic));
}

TEST_F(NoAudioDeviceTest, LoopingTrackNeverEndsUntilStopped)
{
    player->mPreloadSound(kTitleMusic, Write("loop.mp3", 0.2).c_str());
    player->mPlaySound(kTitleMusic, true);
    RunFor(*player, 1.0);
    EXPECT_TRUE(player->mIsPlaying(kTitleMusic));
    player->mSetGainLevel(0.25f);
    player->mStopSound(kTitleMusic);
    EXPECT_FALSE(player->mIsPlaying(kTitleMusic));
}

// A file that holds no music is still an error, device or not.
TEST_F(NoAudioDeviceTest, TrackThatCannotBePlayedStillEndsTheProcess)
{
    WriteWholeFile(gNoDevice.folder + "/words.mp3", "These are words, not music.\n");
    struct Case {
        char const* name;
        char const* message;
    } const cases[] = {
        {"missing.mp3", "OS Error \\(-43\\): Can't make FSRef from path\n$"},
        {"words.mp3", "OS Error \\(-2048\\): Can't create movie from file\n$"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        player->mPreloadSound(kInPlayMusic, (gNoDevice.folder + "/" + c.name).c_str());
        EXPECT_EXIT(player->mPlaySound(kInPlayMusic, true), ::testing::ExitedWithCode(1),
                    c.message);
        player = std::make_unique<tSoundPlayer>();
    }
}

} // namespace
