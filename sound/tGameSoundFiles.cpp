/*
 * Maps each game sound id to its file name. The table is walked either to preload every sound into
 * a player or to open each music track once as a check. Both walks join the folder and name the
 * same way, so a check opens exactly the path that a preload registers.
 */
#include "tGameSoundFiles.h"

#include "tSoundDataMp3.h"
#include "tSoundPlayer.h"

// The rows follow preload order, not id order. The nineteen rows name each id of SoundId exactly
// once.
const tGameSoundFiles::tFile tGameSoundFiles::kFiles[19] = {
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

namespace {

std::string PathIn(const std::string& folder, const char* file)
{
    // An empty folder leaves the name bare, so it resolves against the working folder. Otherwise
    // one slash is inserted: "res" and "a.wav" give "res/a.wav", and "res/" gives "res//a.wav".
    return folder.empty() ? std::string(file) : folder + "/" + file;
}

} // namespace

void tGameSoundFiles::mPreload(tSoundPlayer& player, const std::string& folder)
{
    for (const tFile& file : kFiles)
        player.mPreloadSound(file.fId, PathIn(folder, file.fFileName).c_str());
}

void tGameSoundFiles::mCheckMusic(const std::string& folder)
{
    // Only rows whose id appears in kMusicTracks are opened; effects are skipped.
    for (const tFile& file : kFiles)
        for (SoundId track : kMusicTracks)
            if (file.fId == track)
                CheckMovieFile(PathIn(folder, file.fFileName).c_str());
}
