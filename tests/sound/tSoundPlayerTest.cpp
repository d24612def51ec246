/*
 * Checks the sound player end to end on a fresh player made for each test, with sounds preloaded
 * under ids from files written to a temporary folder and then played, stopped and asked about. The
 * tests cover ids with no usable sound, the kind of sound data a file name yields, silent failure
 * on unreadable files, the first preload winning, gain, and looping. They also cover the movie
 * volume and loop helpers and the audio context a player opens and closes.
 */
#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "tSoundDataMp3.h"
#include "tSoundDataWav.h"
#include "tSoundPlayer.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <memory>

using namespace soundtest;

namespace {

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = std::make_unique<tSoundPlayer>();
        player->mInit(nullptr, nullptr);
    }

    void TearDown() override { player.reset(); }

    TempFolder made{"sound"};
    // Members are built in declaration order, so made exists before its path is read here.
    const std::string folder = made.mPath();
    std::unique_ptr<tSoundPlayer> player;
};

TEST_F(SoundPlayerTest, IdsWithoutSoundDoNothingAndAreNotPlaying)
{
    WriteWholeFile(folder + "/notes.txt", "not a sound\n");
    player->mPreloadSound(kAtomPlacedSound, (folder + "/notes.txt").c_str());
    player->mPreloadSound(kNewAtomSound, WriteWavTone(folder, "tone.wav", 0.5, 0.5f).c_str());

    // None of these ids holds a sound: 10, -1, 1000 and kLostLifeSound were never preloaded, and
    // kAtomPlacedSound got a text file, so playing any of them, even looped, starts nothing.
    for (long id : {10L, static_cast<long>(kAtomPlacedSound), static_cast<long>(kLostLifeSound),
                    -1L, 1000L}) {
        SCOPED_TRACE(id);
        player->mPlaySound(id, true);
        EXPECT_FALSE(player->mIsPlaying(id));
        player->mStopSound(id);
        EXPECT_FALSE(player->mIsPlaying(id));
    }
    // This sound is preloaded but never played, so it is not playing either.
    EXPECT_FALSE(player->mIsPlaying(kNewAtomSound));
}

TEST_F(SoundPlayerTest, FactoryTellsEffectsFromMusicByNameWhateverTheCase)
{
    struct Case {
        char const* name;
        char const* kind;
    } const cases[] = {
        {"plain.wav", "effect"},    {"SHOUT.WAV", "effect"},    {"Mixed.Wav", "effect"},
        {"both.mp3.wav", "effect"}, {"both.wav.mp3", "effect"}, {"song.mp3", "music"},
        {"SONG.MP3", "music"},      {"notes.txt", "none"},      {"wavmp3", "none"},
    };
    // Going by these cases, the case of the name is ignored, a .wav anywhere in it wins even over
    // a final .mp3, and wavmp3 with no dot gives no object.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = folder + "/" + c.name;
        // Effects are read at once; music only when played.
        if (std::string(c.kind) == "effect")
            WriteWavTone(folder, c.name, 0.05, 0.5f);
        // The returned object is owned here and freed at the end of each pass; for a name of
        // neither kind it is null.
        std::unique_ptr<tSoundData> sound(player->mCreateSoundDataObject(path.c_str()));
        if (std::string(c.kind) == "effect")
            EXPECT_NE(dynamic_cast<tSoundDataWav*>(sound.get()), nullptr);
        else if (std::string(c.kind) == "music")
            EXPECT_NE(dynamic_cast<tSoundDataMp3*>(sound.get()), nullptr);
        else
            EXPECT_EQ(sound, nullptr);
    }
}

TEST_F(SoundPlayerTest, UnreadableEffectGivesNoSoundSilentlyAndLeavesNoErrorBehind)
{
    WriteWholeFile(folder + "/text.wav", "RIFF? no, just words\n");
    ::testing::internal::CaptureStderr();
    player->mPreloadSound(kAtomPlacedSound, (folder + "/missing.wav").c_str());
    player->mPreloadSound(kAtomMysterySound, (folder + "/text.wav").c_str());
    // The next good effect must not trip over an error the failed ones recorded.
    player->mPreloadSound(kNewAtomSound, WriteWavTone(folder, "good.wav", 0.5, 0.5f).c_str());
    // Empty captured output shows that neither the missing file nor the text one wrote a message.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    player->mPlaySound(kAtomPlacedSound, false);
    player->mPlaySound(kAtomMysterySound, false);
    EXPECT_FALSE(player->mIsPlaying(kAtomPlacedSound));
    EXPECT_FALSE(player->mIsPlaying(kAtomMysterySound));
    player->mPlaySound(kNewAtomSound, false);
    EXPECT_TRUE(player->mIsPlaying(kNewAtomSound));
}

TEST_F(SoundPlayerTest, SecondPreloadUnderAnIdKeepsTheFirstSound)
{
    player->mPreloadSound(kLostLifeSound, WriteWavTone(folder, "first.wav", 1.0, 0.5f).c_str());
    // Were this track kept instead, playing it would end the process.
    player->mPreloadSound(kLostLifeSound, (folder + "/missing.mp3").c_str());
    player->mPlaySound(kLostLifeSound, false);
    EXPECT_TRUE(player->mIsPlaying(kLostLifeSound));
}

TEST_F(SoundPlayerTest, GainIsOneAfterStartUpThenTheLastOneSet)
{
    EXPECT_FLOAT_EQ(player->mGetGainLevel(), 1.0f);
    for (float gain : {0.5f, 0.0f, 0.75f}) {
        player->mSetGainLevel(gain);
        EXPECT_FLOAT_EQ(player->mGetGainLevel(), gain);
    }
}

TEST_F(SoundPlayerTest, LoopedEffectPlaysUntilStoppedAndTheLatestLoopFlagApplies)
{
    player->mPreloadSound(kTestTubeFullSound, WriteWavTone(folder, "beep.wav", 0.03, 0.5f).c_str());

    // The tone lasts 0.03 s, so still playing after 0.15 s shows it looped.
    player->mPlaySound(kTestTubeFullSound, true);
    RunFor(*player, 0.15);
    EXPECT_TRUE(player->mIsPlaying(kTestTubeFullSound));
    player->mStopSound(kTestTubeFullSound);
    EXPECT_FALSE(player->mIsPlaying(kTestTubeFullSound));

    player->mPlaySound(kTestTubeFullSound, true);
    // Playing again with false while looping clears the loop, so the tone ends by itself within
    // the 2 s limit.
    player->mPlaySound(kTestTubeFullSound, false);
    EXPECT_TRUE(player->mIsPlaying(kTestTubeFullSound));
    RunUntilSilent(*player, kTestTubeFullSound, 2.0);
    EXPECT_FALSE(player->mIsPlaying(kTestTubeFullSound));
}

TEST(MovieVolume, GainTimes256TruncatedToSixteenBits)
{
    struct Case {
        float gain;
        short volume;
    } const cases[] = {{0.5f, 128}, {1.0f, 256}, {0.999f, 255},
                       {0.3f, 76},  {0.0f, 0},   {128.0f, -32768}};
    // For example, 0.999 gives 255.744, cut to 255; 0.3 gives 76.8, cut to 76; and 128 gives
    // 32768, which wraps to -32768 in sixteen bits.
    for (Case const& c : cases)
        EXPECT_EQ(MovieVolumeFromGain(c.gain), c.volume) << c.gain;
}

TEST(MovieLoop, NullMovieIsAParameterError)
{
    EXPECT_EQ(MakeMovieLoop(nullptr, false), -50);
}

TEST(SoundPlayerLifetime, DestroyingAnEmptyPlayerClosesTheAudioSoAnotherCanOpenIt)
{
    {
        tSoundPlayer first;
        first.mInit(nullptr, nullptr);
        // The inner scope ends the first player, whose destructor must leave no current context
        // for the check below.
        EXPECT_NE(alcGetCurrentContext(), nullptr);
    }
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    tSoundPlayer second;
    second.mInit(nullptr, nullptr);
    EXPECT_NE(alcGetCurrentContext(), nullptr);
    EXPECT_FLOAT_EQ(second.mGetGainLevel(), 1.0f);
}

} // namespace
