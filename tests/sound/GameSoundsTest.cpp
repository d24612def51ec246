// The game's own sound files: every name of the table loads, the effects are
// clean and evenly loud (the drop of a new atom softer), the music is long
// enough, compact, loops without a seam, never clips and stays under the
// effects, no file sits off centre or rumbles under its tone, and the tool
// still makes exactly the files that are committed.

#include "AudioFile.h"
#include "SoundTestSupport.h"
#include "Sounds.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "tGameSoundFiles.h"
#include "tSoundPlayer.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

using namespace soundtest;

namespace {

std::string Resource(std::string const& name)
{
    return std::string(QUORV_RESOURCES_DIR) + "/" + name;
}

bool IsMusic(SoundId id)
{
    return std::find(std::begin(kMusicTracks), std::end(kMusicTracks), id)
           != std::end(kMusicTracks);
}

// The whole track, first channel, as a gapless decoder gives it back.
std::vector<float> DecodeTrack(std::string const& path)
{
    std::vector<float> samples;
    mpg123_handle* decoder = mpg123_new(nullptr, nullptr);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, kRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(decoder, path.c_str()) == MPG123_OK) {
        std::vector<std::int16_t> block(8192);
        std::size_t got = 0;
        int result = MPG123_OK;
        while (result == MPG123_OK || result == MPG123_NEW_FORMAT) {
            result = mpg123_read(decoder, block.data(), block.size() * 2, &got);
            for (std::size_t i = 0; i < got / 2; i += 2)
                samples.push_back(block[i] / 32768.0f);
        }
        mpg123_close(decoder);
    }
    mpg123_delete(decoder);
    return samples;
}

// A loop's seam is clean when the step from its last sample back to its
// first is no bigger than the steps the music takes anyway.
void ExpectSeamless(std::vector<float> const& samples)
{
    ASSERT_GT(samples.size(), 2u);
    std::vector<float> steps;
    for (std::size_t i = 1; i < samples.size(); ++i)
        steps.push_back(std::fabs(samples[i] - samples[i - 1]));
    std::nth_element(steps.begin(),
                     steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100),
                     steps.end());
    EXPECT_LE(std::fabs(samples.front() - samples.back()), steps[steps.size() * 99 / 100]);
}

float Peak(std::vector<float> const& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

double Mean(std::vector<float> const& samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += s;
    return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
}

double Rms(std::vector<float> const& samples)
{
    double sum = 0.0;
    for (float s : samples)
        sum += static_cast<double>(s) * s;
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// What lies under 20 Hz: no pitch, only a push of the speaker's cone. Steep
// enough that a kick or a bass note an octave higher hardly passes.
std::vector<float> Rumble(std::vector<float> samples)
{
    for (int stage = 0; stage < 3; ++stage) {
        synth::Biquad lowPass = synth::Biquad::LowPass(20, 0.7071);
        for (float& s : samples)
            s = lowPass.Process(s);
    }
    return samples;
}

// Loudness while the effect sounds: the loudest tenth of 20 ms windows.
double LoudLevel(Heard const& heard)
{
    std::vector<double> levels;
    for (double at = 0; at + 0.02 <= static_cast<double>(heard.samples.size()) / heard.rate;
         at += 0.02)
        levels.push_back(heard.Rms(at, at + 0.02));
    std::sort(levels.rbegin(), levels.rend());
    levels.resize(std::max<std::size_t>(1, levels.size() / 10));
    double sum = 0;
    for (double level : levels)
        sum += level;
    return sum / static_cast<double>(levels.size());
}

TEST(GameSounds, EveryFileOfTheTableLoadsAndPlays)
{
    tSoundPlayer player;
    player.mInit(nullptr, nullptr);
    tGameSoundFiles::mPreload(player, QUORV_RESOURCES_DIR);
    for (tGameSoundFiles::tFile const& sound : tGameSoundFiles::kFiles) {
        SCOPED_TRACE(sound.fFileName);
        player.mPlaySound(sound.fId, false);
        EXPECT_TRUE(player.mIsPlaying(sound.fId));
        player.mStopSound(sound.fId);
        EXPECT_FALSE(player.mIsPlaying(sound.fId));
    }
}

// Start-up opens every track once, so that a damaged one ends the program
// before the title rather than at its first play in a game; a whole set
// passes, and each track is opened, whichever it is.
TEST(GameSounds, StartUpsCheckOfTheMusicEndsTheProcessAtAnyTrackThatCannotBePlayed)
{
    tSoundPlayer player;
    player.mInit(nullptr, nullptr);
    tGameSoundFiles::mCheckMusic(QUORV_RESOURCES_DIR);

    struct Damage {
        char const* contents; // null: the file is missing
        // Its first line: a sanitized build's leak check may add its own
        // notes after it about the audio library's threads.
        char const* message;
    };
    Damage const damages[] = {
        {"not really an MP3", "^OS Error \\(-2048\\): Can't create movie from file\n"},
        {"", "^OS Error \\(-2048\\): Can't create movie from file\n"},
        {nullptr, "^OS Error \\(-43\\): Can't make FSRef from path\n"},
    };
    for (SoundId track : kMusicTracks) {
        for (Damage const& damage : damages) {
            TempFolder resources("music");
            char const* damaged = nullptr;
            for (tGameSoundFiles::tFile const& sound : tGameSoundFiles::kFiles) {
                if (sound.fId == track)
                    damaged = sound.fFileName;
                else if (IsMusic(sound.fId)) {
                    ASSERT_EQ(symlink(Resource(sound.fFileName).c_str(),
                                      resources.mPath(sound.fFileName).c_str()),
                              0);
                }
            }
            if (damage.contents != nullptr)
                resources.mWrite(damaged, damage.contents);
            SCOPED_TRACE(damaged);
            EXPECT_EXIT(tGameSoundFiles::mCheckMusic(resources.mPath()),
                        ::testing::ExitedWithCode(1), damage.message);
        }
    }
}

// The share of a sound's energy below a frequency, found with the same steep
// low-pass that finds the rumble.
double ShareBelow(std::vector<float> samples, double frequency)
{
    double const whole = Rms(samples);
    for (int stage = 0; stage < 3; ++stage) {
        synth::Biquad lowPass = synth::Biquad::LowPass(frequency, 0.7071);
        for (float& s : samples)
            s = lowPass.Process(s);
    }
    double const low = Rms(samples);
    return whole > 0 ? low * low / (whole * whole) : 0.0;
}

TEST(GameSounds, EffectsStartAndEndQuietlyNeverClipAndAreEvenlyLoud)
{
    std::vector<double> levels;
    for (tGameSoundFiles::tFile const& sound : tGameSoundFiles::kFiles) {
        if (IsMusic(sound.fId))
            continue;
        SCOPED_TRACE(sound.fFileName);
        Heard heard = ReadHeard(Resource(sound.fFileName));
        ASSERT_GT(heard.samples.size(), 1000u);
        EXPECT_EQ(heard.rate, kRate);
        EXPECT_LT(Peak(heard.samples), 0.95f);
        if (sound.fId == kTestTubeFullSound || sound.fId == kNextAtomOnHoldSound) {
            ExpectSeamless(heard.samples);
        } else {
            EXPECT_LT(std::fabs(heard.samples.front()), 0.01f);
            EXPECT_LT(std::fabs(heard.samples.back()), 0.01f);
            EXPECT_LT(heard.samples.size(), static_cast<std::size_t>(2.5 * kRate));
        }
        // A laptop's speaker plays next to nothing under 120 Hz.
        EXPECT_LT(ShareBelow(heard.samples, 120), 0.1);
        // The drop sound is meant to sit under the rest (below).
        if (sound.fId != kNewAtomSound)
            levels.push_back(LoudLevel(heard));
    }
    auto const [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
    // Within 6 dB of each other.
    EXPECT_LT(*loudest / *quietest, 2.0);
}

// A new atom drops every two or three seconds for the whole game: its sound
// is over quickly and stays clearly under every sound that rewards the
// player.
TEST(GameSounds, TheDropSoundIsShortAndClearlyQuieterThanEveryReward)
{
    Heard const drop = ReadHeard(Resource("new_atom.wav"));
    ASSERT_GT(drop.samples.size(), 0u);
    EXPECT_LT(drop.samples.size(), static_cast<std::size_t>(0.35 * kRate));
    for (char const* reward : {"molecule_completed.wav", "atom_bonus_multiplier.wav",
                               "board_cleared.wav", "completed_survival_level.wav"}) {
        SCOPED_TRACE(reward);
        // More than 4 dB under.
        EXPECT_LT(LoudLevel(drop), 0.6 * LoudLevel(ReadHeard(Resource(reward))));
    }
}

TEST(GameSounds, TracksAreLongEnoughSmallEnoughLoopCleanlyAndNeverClip)
{
    // The loops are heard for minutes on end: long before they repeat.
    struct Track {
        char const* file;
        double minimumSeconds;
        bool loops;
    } const tracks[] = {
        {"Quorvale Title.mp3", 90, true},
        {"Quorvale In Play.mp3", 150, true},
        {"Quorvale Game Over.mp3", 5, false},
        {"Quorvale Level Complete.mp3", 3, false},
    };
    for (Track const& track : tracks) {
        SCOPED_TRACE(track.file);
        struct stat info;
        ASSERT_EQ(stat(Resource(track.file).c_str(), &info), 0);
        std::vector<float> samples = DecodeTrack(Resource(track.file));
        double const seconds = static_cast<double>(samples.size()) / kRate;
        EXPECT_GE(seconds, track.minimumSeconds);
        // Under 100 kbit/s on average.
        EXPECT_LT(static_cast<double>(info.st_size) * 8 / seconds, 100e3);
        EXPECT_LT(Peak(samples), 0.95f);
        if (track.loops)
            ExpectSeamless(samples);
        else
            EXPECT_LT(std::fabs(samples.back()), 0.01f);
    }
}

// OpenAL plays the mono effects some 4 dB under their files' level and the
// stereo music at full: the loudest stretches of every track stay more than
// 3 dB under the softest effect's file, so that the music is heard under
// the effects, never over them.
TEST(GameSounds, MusicStaysUnderTheEffects)
{
    double softest = 1.0;
    for (tGameSoundFiles::tFile const& sound : tGameSoundFiles::kFiles)
        if (!IsMusic(sound.fId))
            softest = std::min(softest, LoudLevel(ReadHeard(Resource(sound.fFileName))));
    for (tGameSoundFiles::tFile const& sound : tGameSoundFiles::kFiles) {
        if (!IsMusic(sound.fId))
            continue;
        SCOPED_TRACE(sound.fFileName);
        Heard music;
        music.samples = DecodeTrack(Resource(sound.fFileName));
        ASSERT_FALSE(music.samples.empty());
        EXPECT_LT(LoudLevel(music), softest / std::sqrt(2.0));
    }
}

TEST(GameSounds, NoSoundSitsOffCentreOrRumblesUnderItsTone)
{
    for (tGameSoundFiles::tFile const& sound : tGameSoundFiles::kFiles) {
        SCOPED_TRACE(sound.fFileName);
        std::vector<float> const samples = IsMusic(sound.fId)
                                               ? DecodeTrack(Resource(sound.fFileName))
                                               : ReadHeard(Resource(sound.fFileName)).samples;
        ASSERT_FALSE(samples.empty());
        double const level = Rms(samples);
        EXPECT_LT(std::fabs(Mean(samples)), 0.03 * level);
        // At least 20 dB under the sound.
        EXPECT_LT(Rms(Rumble(samples)), 0.1 * level);
    }
}

TEST(GameSounds, ToolMakesExactlyTheCommittedEffects)
{
    TempFolder made("sound");
    const std::string folder = made.mPath();
    for (sounds::Effect const& effect : sounds::Effects()) {
        SCOPED_TRACE(effect.file);
        synth::Mono sound = effect.make();
        sounds::FinishEffect(sound, effect);
        ASSERT_TRUE(audiofile::WriteWav(folder + "/" + effect.file, {sound}, synth::kRate));
        // Compared whole, not shown: a difference in a sound says nothing as text.
        EXPECT_TRUE(ReadWholeFile(folder + "/" + effect.file)
                    == ReadWholeFile(Resource(effect.file)));
    }
}

} // namespace
