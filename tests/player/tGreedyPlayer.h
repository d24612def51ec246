#ifndef TGREEDYPLAYER_H
#define TGREEDYPLAYER_H

#include <functional>
#include <set>
#include <vector>

#include "tPoint.h"
#include "tQuorvGame.h"

class tAtom;

// A plain-minded strong player: it sees the board only through the engine's
// public lists and its rule for walls, as the views do, looks no further than
// the tube and places each atom where it does the most good. It wins every shipped arcade level
// and the whole survival climb with some of the first seeds, so games it plays
// reach the deep levels and every special atom.
class tGreedyPlayer {
public:
    // Asked after every call the player makes into the engine, with what the
    // call was; false stops the player at once.
    typedef std::function<bool(const char* action)> Check;

    explicit tGreedyPlayer(tQuorvGame& game, Check check = nullptr);

    // Empties the tube, each atom where it does the most good. An atom that
    // would do better than the front one, parked alone on the board earlier,
    // is fetched back by parking the front atom on its square. False when an
    // atom could not be placed or the check said stop.
    bool mPlaceTube();

    // Where the front atom of the tube goes next, by the rule mPlaceTube
    // follows: a square off the board when there is none. Reads the board
    // afresh; a caller that places there itself (by a click on the board)
    // asks once for each placement.
    tPoint mNextSquare();
    // The square to click to take the bond a pending choice offers.
    tPoint mOfferedSquare() const;

    // The board as the views see it, read afresh from the engine's list of
    // atoms, and what the other calls below look at until the next reading.
    void mReadBoard();
    const tAtom* mAt(tPoint square) const { return fBoard[square.fX][square.fY]; }
    // The neighbours an atom placed on `square` would be offered: across no
    // wall, with a bond still free.
    std::vector<tAtom*> mCandidates(tPoint square) const;

private:
    std::set<const tAtom*> mGroupOf(const std::vector<tAtom*>& starts) const;
    long mEmptyNeighbours(tPoint square) const;
    size_t mRoomToGrow(const std::set<const tAtom*>& group, tPoint square, long newFree,
                       const std::vector<tAtom*>& candidates) const;
    long mScore(const tAtom& atom, tPoint square) const;
    tPoint mBestSquare(const tAtom& atom, long& bestScore) const;
    bool mSettleChoice();
    bool mChecked(const char* action) const;

    tQuorvGame& fGame;
    Check fCheck;
    // The last square chosen was a parked atom's, fetched back: the atom next
    // in line is that one, and it is not swapped again at once.
    bool fFetched = false;
    tAtom* fBoard[BOARD_WIDTH][BOARD_HEIGHT];
};

#endif
