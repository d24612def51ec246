#ifndef SOUNDTESTSUPPORT_H
#define SOUNDTESTSUPPORT_H

// Small sounds made by the tests themselves, and the measuring of what OpenAL
// Soft's wave driver wrote down.

#include "AudioFile.h"
#include "WholeFile.h"
#include "tSoundPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace soundtest {

constexpr int kRate = 44100;

// A sine tone; a whole number of cycles fits the length, so it loops
// without a seam.
inline std::vector<float> Tone(double seconds, double frequency, float amplitude)
{
    std::size_t const frames = static_cast<std::size_t>(std::lround(seconds * kRate));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] =
            amplitude
            * static_cast<float>(std::sin(2.0 * M_PI * frequency * static_cast<double>(i) / kRate));
    return samples;
}

inline std::string WriteWavTone(std::string const& folder, std::string const& name, double seconds,
                                float amplitude)
{
    std::string path = folder + "/" + name;
    EXPECT_TRUE(audiofile::WriteWav(path, {Tone(seconds, 441.0, amplitude)}, kRate));
    return path;
}

inline std::string WriteMp3Tone(std::string const& folder, std::string const& name, double seconds,
                                float amplitude)
{
    std::string path = folder + "/" + name;
    std::vector<float> tone = Tone(seconds, 441.0, amplitude);
    EXPECT_TRUE(audiofile::WriteMp3(path, {tone, tone}, kRate, 128));
    return path;
}

// Sound runs in real time, so a test waits for it; the player's update is
// driven every millisecond as the game's timer does.
inline void RunFor(tSoundPlayer& player, double seconds)
{
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        player.mUpdateSounds();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs until the sound has stopped, or gives up after `limit` seconds.
// Returns the seconds it took.
inline double RunUntilSilent(tSoundPlayer& player, long id, double limit)
{
    auto const start = std::chrono::steady_clock::now();
    auto const end = start + std::chrono::duration<double>(limit);
    while (player.mIsPlaying(id) && std::chrono::steady_clock::now() < end) {
        player.mUpdateSounds();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What the wave driver wrote: 16-bit samples, first channel only.
struct Heard {
    std::vector<float> samples;
    int rate = kRate;

    std::size_t At(double seconds) const { return static_cast<std::size_t>(seconds * rate); }

    double Rms(double from, double to) const
    {
        std::size_t begin = std::min(At(from), samples.size());
        std::size_t end = std::min(At(to), samples.size());
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        return end > begin ? std::sqrt(sum / static_cast<double>(end - begin)) : 0.0;
    }

    // The stretches of sound, as (start, end) in seconds, split wherever
    // near-silence lasts longer than `gap`.
    std::vector<std::pair<double, double>> Bursts(double gap = 0.05, float threshold = 0.01f) const
    {
        std::vector<std::pair<double, double>> bursts;
        std::size_t const gapFrames = At(gap);
        std::size_t lastLoud = 0;
        bool inBurst = false;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            if (std::fabs(samples[i]) <= threshold)
                continue;
            if (!inBurst || i - lastLoud > gapFrames)
                bursts.emplace_back(static_cast<double>(i) / rate, 0.0);
            inBurst = true;
            lastLoud = i;
            bursts.back().second = static_cast<double>(i) / rate;
        }
        return bursts;
    }
};

// A 16-bit PCM WAV file, first channel only: what the wave driver wrote
// (asked for 16-bit stereo at 44.1 kHz), or one of the game's effects.
inline Heard ReadHeard(std::string const& path)
{
    Heard heard;
    std::string const bytes = ReadWholeFile(path);
    auto byte = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[at]));
    };
    auto word = [&](std::size_t at) { return byte(at) | (byte(at + 1) << 8); };
    auto dword = [&](std::size_t at) { return word(at) | (word(at + 2) << 16); };
    std::size_t channels = 1;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string const id = bytes.substr(at, 4);
        // A file still open when read has no chunk size yet: take what is there.
        std::size_t size = std::min<std::size_t>(dword(at + 4), bytes.size() - at - 8);
        if (id == "fmt ") {
            channels = word(at + 10);
            heard.rate = static_cast<int>(dword(at + 12));
        }
        if (id == "data") {
            if (size == 0)
                size = bytes.size() - at - 8;
            for (std::size_t i = at + 8; i + 2 * channels <= at + 8 + size; i += 2 * channels)
                heard.samples.push_back(static_cast<float>(static_cast<std::int16_t>(word(i)))
                                        / 32768.0f);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return heard;
}

} // namespace soundtest

#endif
