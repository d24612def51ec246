#ifndef FUZZGAME_H
#define FUZZGAME_H

#include <cstddef>
#include <cstdint>

class tQuorvGame;

// Plays a few short games on whatever levels `game` has been given, through
// the headless player, and stops the process (so that the fuzzer keeps the
// input) at the first broken invariant of the engine. The seed follows from
// the input, so that a kept input replays alike.
void FuzzPlayShortGames(tQuorvGame& game, const uint8_t* data, size_t size);

#endif
