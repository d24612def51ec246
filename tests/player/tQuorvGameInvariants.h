#ifndef TQUORVGAMEINVARIANTS_H
#define TQUORVGAMEINVARIANTS_H

#include <set>
#include <string>
#include <utility>

class tAtom;
class tQuorvGame;

// Checks every rule that must hold between two engine calls: one atom to a
// square and each listed once, bonds recorded on both atoms between
// neighbours, never across a wall nor beyond an atom's bond count, every bond
// drawn once and every drawn bond real (but the offered one), the tube within
// its capacity, and a pending bond choice exactly when a placed atom waits.
class tQuorvGameInvariants {
public:
    // Pairs of bonded atoms, the lower address first.
    typedef std::set<std::pair<const tAtom*, const tAtom*>> BondSet;

    // An empty string when all hold, else a description of the first broken
    // one. A survival level keeps the board, so its walls may come in under
    // bonds made on an earlier level: `earlierBonds`, the bonds that stood
    // when the current level started, are exempt from the wall rule.
    static std::string mCheck(const tQuorvGame& game, const BondSet& earlierBonds = BondSet());

    // Every bond on the board.
    static BondSet mBonds(const tQuorvGame& game);

private:
    static std::string mCheckBoard(const tQuorvGame& game);
    static std::string mCheckBonds(const tQuorvGame& game, const BondSet& earlierBonds);
    static std::string mCheckTube(const tQuorvGame& game);
    static std::string mCheckBondChoice(const tQuorvGame& game);
};

#endif
