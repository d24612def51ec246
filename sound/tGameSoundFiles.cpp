#include "tGameSoundFiles.h"

#include "tSoundPlayer.h"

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

void tGameSoundFiles::mPreload(tSoundPlayer& player, const std::string& folder)
{
    for (const tFile& file : kFiles) {
        if (folder.empty())
            player.mPreloadSound(file.fId, file.fFileName);
        else
            player.mPreloadSound(file.fId, (folder + "/" + file.fFileName).c_str());
    }
}
