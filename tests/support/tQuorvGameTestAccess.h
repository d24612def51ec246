#ifndef TQUORVGAMETESTACCESS_H
#define TQUORVGAMETESTACCESS_H

#include <cstdint>

#include "tQuorvGame.h"

// The tests' one way into the engine's state past its public operations, for
// the values no sequence of moves can reach.
class tQuorvGameTestAccess {
public:
    // A game starts with two lives and only ever loses them; a count above
    // that is set here and reported as the engine reports any change of it.
    static void mSetLivesRemaining(tQuorvGame& game, uint8_t lives)
    {
        game.fLivesRemaining = lives;
        game.mInvokeCallback(kLivesRemainingCallback);
    }
};

#endif
