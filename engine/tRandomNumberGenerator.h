#ifndef TRANDOMNUMBERGENERATOR_H
#define TRANDOMNUMBERGENERATOR_H

#include <cstdint>

// One deterministic generator with one shared two-word state serves the whole
// game: the same seed and the same order of draws give the same game, so the
// order in which callers draw is part of the game's behaviour.

void sdrand(int seed);
uint32_t uirand();         // 0 .. 2^31 - 1
int32_t irand();           // full signed range
float ufrand(float range); // 0 .. range (range itself is possible)
float frand(float range);  // -range .. range

class tRandomNumberGenerator {
public:
    void mInit(int seed) { sdrand(seed); }
    uint32_t mUInt() { return uirand(); }
    int32_t mInt() { return irand(); }
    float mUFloat(float range) { return ufrand(range); }
    float mFloat(float range) { return frand(range); }
};

extern tRandomNumberGenerator theRNG;

#endif
