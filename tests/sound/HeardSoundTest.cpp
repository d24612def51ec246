// What the player really makes heard, written down by OpenAL Soft's wave
// driver and measured afterwards. Sound runs in real time, so each test
// takes about as long as what it plays.

#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "tSoundData.h"
#include "tSoundPlayer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace soundtest;

namespace {

// OpenAL Soft reads its configuration once, at its first call, so the wave
// driver is chosen before any test runs; each process writes its own file.
struct WaveDriver {
    TempFolder made{"sound"};
    std::string folder = made.mPath();
    std::string file = folder + "/heard.wav";

    WaveDriver()
    {
        WriteWholeFile(
            folder + "/alsoft.conf",
            "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
            "hrtf = false\n[wave]\nfile = "
                + file + "\n");
        setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
};

WaveDriver const gWave;

class HeardSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        player = std::make_unique<tSoundPlayer>();
        player->mInit(nullptr, nullptr);
    }

    // Closing the device finishes the wave file.
    Heard Finish()
    {
        player.reset();
        return ReadHeard(gWave.file);
    }

    std::unique_ptr<tSoundPlayer> player;
};

TEST_F(HeardSoundTest, EffectIsHeardForItsLengthAndTheGainScalesIt)
{
    player->mPreloadSound(kMoleculeCompletedSound,
                          WriteWavTone(gWave.folder, "chime.wav", 0.25, 0.5f).c_str());
    player->mPlaySound(kMoleculeCompletedSound, false);
    RunUntilSilent(*player, kMoleculeCompletedSound, 2.0);
    RunFor(*player, 0.1);
    player->mSetGainLevel(0.5f);
    player->mPlaySound(kMoleculeCompletedSound, false);
    RunUntilSilent(*player, kMoleculeCompletedSound, 2.0);
    Heard heard = Finish();

    auto bursts = heard.Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    for (auto const& burst : bursts)
        EXPECT_NEAR(burst.second - burst.first, 0.25, 0.01);
    double loud = heard.Rms(bursts[0].first + 0.02, bursts[0].second - 0.02);
    double soft = heard.Rms(bursts[1].first + 0.02, bursts[1].second - 0.02);
    EXPECT_GT(loud, 0.1);
    EXPECT_NEAR(soft / loud, 0.5, 0.02);
}

TEST_F(HeardSoundTest, EffectFollowsTheGainWhilePlayingAndIgnoresTheVolumeItIsGiven)
{
    player->mPreloadSound(kNextAtomOnHoldSound,
                          WriteWavTone(gWave.folder, "hold.wav", 0.1, 0.5f).c_str());
    player->mPlaySound(kNextAtomOnHoldSound, true);
    RunFor(*player, 0.5);
    player->mSetGainLevel(0.5f);
    RunFor(*player, 0.5);
    player->mStopSound(kNextAtomOnHoldSound);
    RunFor(*player, 0.1);

    player->mSetGainLevel(1.0f);
    std::unique_ptr<tSoundData> effect(
        player->mCreateSoundDataObject(WriteWavTone(gWave.folder, "once.wav", 0.2, 0.5f).c_str()));
    ASSERT_NE(effect, nullptr);
    effect->mPlay(false, 0.1f);
    RunFor(*player, 0.3);
    effect.reset();
    Heard heard = Finish();

    auto bursts = heard.Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    double const start = bursts[0].first;
    // Measured well clear of the change, which a busy machine may delay.
    double full = heard.Rms(start + 0.05, start + 0.35);
    double halved = heard.Rms(start + 0.75, start + 0.95);
    EXPECT_NEAR(halved / full, 0.5, 0.02);
    EXPECT_NEAR(heard.Rms(bursts[1].first + 0.02, bursts[1].second - 0.02) / full, 1.0, 0.03);
}

TEST_F(HeardSoundTest, MusicFollowsTheGainOnceNotTwice)
{
    player->mPreloadSound(kInPlayMusic, WriteMp3Tone(gWave.folder, "play.mp3", 0.5, 0.5f).c_str());
    player->mPlaySound(kInPlayMusic, true);
    RunFor(*player, 0.5);
    player->mSetGainLevel(0.5f);
    RunFor(*player, 0.5);
    player->mStopSound(kInPlayMusic);
    RunFor(*player, 0.15);
    player->mPlaySound(kInPlayMusic, true);
    RunFor(*player, 0.3);
    player->mStopSound(kInPlayMusic);
    Heard heard = Finish();

    auto bursts = heard.Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    double const start = bursts[0].first;
    double full = heard.Rms(start + 0.05, start + 0.35);
    EXPECT_GT(full, 0.1);
    // The effects' listener gain must not scale the music a second time.
    EXPECT_NEAR(heard.Rms(start + 0.75, start + 0.95) / full, 0.5, 0.03);
    EXPECT_NEAR(heard.Rms(bursts[1].first + 0.05, bursts[1].second - 0.02) / full, 0.5, 0.03);
}

// The music shares the effects' OpenAL context but not their gain: a track
// sounds at the volume it is given, also one above the effects' gain.
TEST_F(HeardSoundTest, MusicSoundsAtItsOwnVolumeAlsoAboveTheEffectsGain)
{
    std::string const file = WriteMp3Tone(gWave.folder, "own.mp3", 0.5, 0.5f);
    std::unique_ptr<tSoundData> track(player->mCreateSoundDataObject(file.c_str()));
    ASSERT_NE(track, nullptr);
    auto const playFor = [&](double seconds) {
        track->mPlay(true, 1.0f);
        auto const started = std::chrono::steady_clock::now();
        while (SecondsSince(started) < seconds) {
            track->mUpdate();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        track->mStop();
    };
    playFor(0.4);
    RunFor(*player, 0.15);
    player->mSetGainLevel(0.25f);
    playFor(0.4);
    track.reset();
    Heard heard = Finish();

    auto bursts = heard.Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    double const full = heard.Rms(bursts[0].first + 0.05, bursts[0].second - 0.05);
    EXPECT_GT(full, 0.1);
    EXPECT_NEAR(heard.Rms(bursts[1].first + 0.05, bursts[1].second - 0.05) / full, 1.0, 0.03);
}

TEST_F(HeardSoundTest, MusicThatRanDryForWantOfUpdatesResumesAtTheNextOne)
{
    player->mPreloadSound(kInPlayMusic, WriteMp3Tone(gWave.folder, "long.mp3", 2.0, 0.5f).c_str());
    player->mPlaySound(kInPlayMusic, true);
    // No update for far longer than the queue of decoded sound lasts.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    RunFor(*player, 0.5);
    EXPECT_TRUE(player->mIsPlaying(kInPlayMusic));
    player->mStopSound(kInPlayMusic);
    Heard heard = Finish();

    auto bursts = heard.Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_LT(bursts[0].second - bursts[0].first, 0.85);
    EXPECT_GT(bursts[1].second - bursts[1].first, 0.3);
    EXPECT_NEAR(heard.Rms(bursts[1].first + 0.05, bursts[1].second - 0.05)
                    / heard.Rms(bursts[0].first + 0.05, bursts[0].second - 0.05),
                1.0, 0.05);
}

} // namespace
