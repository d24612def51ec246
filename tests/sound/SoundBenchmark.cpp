// Hand-run timing of the sound player's costs at start-up and per tick:
//   build/tests/sound/sound_benchmark   (ALSOFT_DRIVERS=null for no output)

#include "tSoundPlayer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

struct GameSound
{
    SoundId id;
    char const* file;
};

const GameSound kGameSounds[] = {
    {kNewAtomSound, "new_atom.wav"},
    {kAtomPlacedSound, "atom_placed.wav"},
    {kAtomMysterySound, "atom_mystery.wav"},
    {kAtomImmovableSound, "atom_immovable.wav"},
    {kAtomClearMoleculeSound, "atom_clear_molecule.wav"},
    {kAtomSpeedUpSound, "atom_speedup.wav"},
    {kAtomBonusMultiplierSound, "atom_bonus_multiplier.wav"},
    {kMoleculeCompletedSound, "molecule_completed.wav"},
    {kLostLifeSound, "lost_life.wav"},
    {kTestTubeFullSound, "testtube_full.wav"},
    {kMoleculeTooSmallSound, "molecule_too_small.wav"},
    {kCompletedSurvivalLevelSound, "completed_survival_level.wav"},
    {kNextAtomOnHoldSound, "next_atom_on_hold.wav"},
    {kBoardClearedSound, "board_cleared.wav"},
    {kMorphAtomPlacedSound, "morph_atom_placed.wav"},
    {kTitleMusic, "Quorvale Title.mp3"},
    {kInPlayMusic, "Quorvale In Play.mp3"},
    {kGameOverMusic, "Quorvale Game Over.mp3"},
    {kLevelCompleteMusic, "Quorvale Level Complete.mp3"},
};

void PreloadAll(tSoundPlayer& player)
{
    for (GameSound const& sound : kGameSounds)
        player.mPreloadSound(sound.id, (std::string(QUORV_RESOURCES_DIR) + "/" + sound.file).c_str());
}

void PreloadNineteenSounds(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto player = std::make_unique<tSoundPlayer>();
        player->mInit(nullptr, nullptr);
        state.ResumeTiming();
        PreloadAll(*player);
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
    PreloadAll(player);
    for (auto _ : state)
        player.mPlaySound(kInPlayMusic, true);
    player.mStopSound(kInPlayMusic);
}
BENCHMARK(StartInPlayMusic)->Unit(benchmark::kMicrosecond);

void UpdateWithMusicPlaying(benchmark::State& state)
{
    tSoundPlayer player;
    player.mInit(nullptr, nullptr);
    PreloadAll(player);
    player.mPlaySound(kInPlayMusic, true);
    for (auto _ : state)
        player.mUpdateSounds();
    player.mStopSound(kInPlayMusic);
}
BENCHMARK(UpdateWithMusicPlaying)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
