#ifndef SOUNDID_H
#define SOUNDID_H

// Every sound of the game by number. 10 names no sound; the effects lie below
// the music tracks.
enum SoundId {
    kNewAtomSound = 0,
    kAtomPlacedSound = 1,
    kAtomImmovableSound = 2,
    kAtomMysterySound = 3,
    kAtomClearMoleculeSound = 4,
    kAtomSpeedUpSound = 5,
    kMoleculeCompletedSound = 6,
    kTestTubeFullSound = 7,
    kMoleculeTooSmallSound = 8,
    kAtomBonusMultiplierSound = 9,
    kNextAtomOnHoldSound = 11,
    kBoardClearedSound = 12,
    kMorphAtomPlacedSound = 13,
    kLostLifeSound = 14,
    kCompletedSurvivalLevelSound = 15,
    kTitleMusic = 16,
    kInPlayMusic = 17,
    kGameOverMusic = 18,
    kLevelCompleteMusic = 19
};

// The music tracks; every other sound is an effect.
constexpr SoundId kMusicTracks[] = {kTitleMusic, kInPlayMusic, kGameOverMusic, kLevelCompleteMusic};

#endif
