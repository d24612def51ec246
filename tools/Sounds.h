#ifndef SOUNDS_H
#define SOUNDS_H

// The game's sounds, each made by a function of its own.

#include "Synth.h"

#include <string>
#include <vector>

namespace sounds {

struct Effect {
    std::string file;
    synth::Mono (*make)();
    double loopSeconds; // 0 for a sound played once
    // Against the common loudness of the effects: a sound heard at every
    // turn sits below the ones that reward the player.
    double levelDb = 0;
};

struct Track {
    std::string file;
    synth::Stereo (*make)();
    bool loops;
};

std::vector<Effect> const& Effects();
std::vector<Track> const& Tracks();

// Brings an effect to its loudness, ends it without a click and, for a loop,
// makes its end meet its start.
void FinishEffect(synth::Mono& sound, Effect const& effect);

} // namespace sounds

#endif
