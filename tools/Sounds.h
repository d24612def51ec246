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
};

struct Track {
    std::string file;
    synth::Stereo (*make)();
    bool loops;
};

std::vector<Effect> const& Effects();
std::vector<Track> const& Tracks();

// Brings an effect to the common loudness, ends it without a click and, for
// a loop, makes its end meet its start.
void FinishEffect(synth::Mono& sound, double loopSeconds);

} // namespace sounds

#endif
