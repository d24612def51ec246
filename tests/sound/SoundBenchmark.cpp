// Hand-run timing of the sound player's costs at start-up and per tick:
//   build/tests/sound/sound_benchmark   (ALSOFT_DRIVERS=null for no output)

#include "tGameSoundFiles.h"
#include "tSoundPlayer.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times only the preload: the player is made and initialised before it, and destroyed after it,
// while the timer is paused, so each iteration preloads into a fresh player.
void PreloadNineteenSounds(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<tSoundPlayer>();
        player->mInit(nullptr, nullptr);
        state.ResumeTiming();
        tGameSoundFiles::mPreload(*player, QUORV_RESOURCES_DIR);
        state.PauseTiming();
        player.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(PreloadNineteenSounds)->Unit(benchmark::kMillisecond);

void StartInPlayMusic(benchmark::State& state)
{
    tSoundPlayer player;
    player.mInit(nullptr, nullptr);
    tGameSoundFiles::mPreload(player, QUORV_RESOURCES_DIR);
    // Each iteration after the first asks for the looping track while it was already started by an
    // earlier one, so most of the time measured is that repeated call.
    for (auto _ : state)
        player.mPlaySound(kInPlayMusic, true);
    player.mStopSound(kInPlayMusic);
}
BENCHMARK(StartInPlayMusic)->Unit(benchmark::kMicrosecond);

void UpdateWithMusicPlaying(benchmark::State& state)
{
    tSoundPlayer player;
    player.mInit(nullptr, nullptr);
    tGameSoundFiles::mPreload(player, QUORV_RESOURCES_DIR);
    player.mPlaySound(kInPlayMusic, true);
    for (auto _ : state)
        player.mUpdateSounds();
    player.mStopSound(kInPlayMusic);
}
// MinTime of two seconds keeps the updates running over a long stretch of playing music, not only
// its first moments.
BENCHMARK(UpdateWithMusicPlaying)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
