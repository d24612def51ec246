/*
 * Checks the rules of a tQuorvGame between engine calls by reading the game's fields directly.
 * mCheck tries the scalar rules first, then the board, bond, tube and bond-choice checks in that
 * order, and returns the first failure as text or an empty string. Each later check leans on the
 * earlier ones; the bond checks, for instance, use a board list already proven unique and placed.
 * mBonds collects bonds as address-ordered pairs, the same form mCheckBonds looks up to exempt
 * earlier bonds from the wall rule.
 */
#include "tQuorvGameInvariants.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <utility>

#include "tAtom.h"
#include "tBoardSize.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"

namespace {

// The atom must not be null; gives its type and square for failure text.
std::string Describe(const tAtom* atom)
{
    std::ostringstream text;
    const tPoint p = atom->mGetLocation();
    text << "atom of type " << atom->mType() << " at (" << p.fX << ", " << p.fY << ")";
    return text.str();
}

bool Adjacent(const tAtom* a, const tAtom* b)
{
    return mNeighbours(a->mGetLocation(), b->mGetLocation());
}

bool Connected(const tAtom* a, const tAtom* b)
{
    const auto& list = a->mGetConnectedAtoms();
    return std::find(list.begin(), list.end(), b) != list.end();
}

// Orders the two atoms by address, so a bond seen from either end yields the same pair.
std::pair<const tAtom*, const tAtom*> Pair(const tAtom* a, const tAtom* b)
{
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

}

std::string tQuorvGameInvariants::mCheck(const tQuorvGame& game, const BondSet& earlierBonds)
{
    if (game.fGameActive && !game.fLevelParams)
        return "a game is active without a level";
    if (game.fScore < 0)
        return "the score is negative";
    if (game.fLivesRemaining > 2)
        return "more lives than a game starts with";

    // Each check runs only if the ones before it passed.
    std::string broken = mCheckBoard(game);
    if (broken.empty())
        broken = mCheckBonds(game, earlierBonds);
    if (broken.empty())
        broken = mCheckTube(game);
    if (broken.empty())
        broken = mCheckBondChoice(game);
    return broken;
}

tQuorvGameInvariants::BondSet tQuorvGameInvariants::mBonds(const tQuorvGame& game)
{
    BondSet bonds;
    // Each bond is met from both of its atoms, and Pair merges the two meetings into one entry.
    for (const tAtom* atom : game.mAtomsOnBoard())
        for (const tAtom* other : atom->mGetConnectedAtoms())
            bonds.insert(Pair(atom, other));
    return bonds;
}

std::string tQuorvGameInvariants::mCheckBoard(const tQuorvGame& game)
{
    std::set<const tAtom*> listed;
    unsigned speedUps = 0;
    for (const tAtom* atom : game.fAtomsOnBoard) {
        if (!listed.insert(atom).second)
            return Describe(atom) + " is listed twice";
        const tPoint p = atom->mGetLocation();
        if (!mSquareOnBoard(p))
            return Describe(atom) + " is listed on the board but stands off it";
        if (game.fBoard[p.fX][p.fY] != atom)
            return Describe(atom) + " is not on its own square";
        if (atom->mType() == kSpeedUpAtom)
            ++speedUps;
    }

    // Every listed atom is unique and on its own square, so the occupied count equals the list
    // size only when no square holds an unlisted atom; 5 listed with 6 occupied means one stray.
    size_t occupied = 0;
    for (long x = 0; x < BOARD_WIDTH; ++x)
        for (long y = 0; y < BOARD_HEIGHT; ++y)
            if (game.fBoard[x][y])
                ++occupied;
    if (occupied != listed.size())
        return "the board holds atoms that are not listed";

    // Atoms cleared with the board keep their count, so it may only be higher.
    if (game.fSpeedUpCount < speedUps)
        return "fewer speed-ups counted than stand on the board";
    return std::string();
}

std::string tQuorvGameInvariants::mCheckBonds(const tQuorvGame& game, const BondSet& earlierBonds)
{
    const std::set<const tAtom*> onBoard(game.fAtomsOnBoard.begin(), game.fAtomsOnBoard.end());
    std::set<std::pair<const tAtom*, const tAtom*>> realBonds;

    for (const tAtom* atom : game.fAtomsOnBoard) {
        const auto& bonded = atom->mGetConnectedAtoms();
        if (atom->mNumBondsFilled() > atom->mNumBonds())
            return Describe(atom) + " has more bonds than it may";
        for (const tAtom* other : bonded) {
            if (!onBoard.count(other))
                return Describe(atom) + " is bonded to an atom that is not on the board";
            // Each bond must appear exactly once on each of its two atoms.
            if (std::count(bonded.begin(), bonded.end(), other) != 1)
                return Describe(atom) + " is bonded twice to " + Describe(other);
            const auto& back = other->mGetConnectedAtoms();
            if (std::count(back.begin(), back.end(), atom) != 1)
                return Describe(atom) + " has a bond that " + Describe(other) + " does not record";
            if (!Adjacent(atom, other))
                return Describe(atom) + " is bonded to " + Describe(other)
                       + ", which is not its neighbour";
            // Walls apply only to bonds that did not stand when the level started.
            if (game.fLevelParams && !earlierBonds.count(Pair(atom, other))
                && game.fLevelParams->mWallBetween(atom->mGetLocation(), other->mGetLocation()))
                return Describe(atom) + " is bonded across a wall";
            realBonds.insert(Pair(atom, other));
        }
    }

    std::set<std::pair<const tAtom*, const tAtom*>> drawn;
    for (const tAtomBond& bond : game.fCurrentAtomBonds) {
        if (!onBoard.count(bond.fFirst) || !onBoard.count(bond.fSecond))
            return "a drawn bond refers to an atom that is not on the board";
        if (!Adjacent(bond.fFirst, bond.fSecond))
            return "a drawn bond joins atoms that are not neighbours";
        // The offered bond is drawn before its atoms record it, so it skips the realness and
        // duplicate checks but must still join neighbours on the board.
        if (&bond == game.fPendingBond)
            continue;
        if (!Connected(bond.fFirst, bond.fSecond))
            return "a drawn bond between " + Describe(bond.fFirst) + " and "
                   + Describe(bond.fSecond) + " is not a bond";
        if (!drawn.insert(Pair(bond.fFirst, bond.fSecond)).second)
            return "a bond is drawn twice";
    }
    // Every other drawn bond is real and distinct, so equal sizes mean every real bond is drawn; 4
    // real bonds with 3 drawn fails here.
    if (drawn.size() != realBonds.size())
        return "a bond is not drawn";
    return std::string();
}

std::string tQuorvGameInvariants::mCheckTube(const tQuorvGame& game)
{
    if (game.fUpcomingAtoms.size() > kMaxUpcomingAtoms)
        return "the tube holds more than it can";
    std::set<const tAtom*> seen;
    for (const tAtom* atom : game.fUpcomingAtoms) {
        if (!seen.insert(atom).second)
            return "an atom is in the tube twice";
        // (-1, -1) marks an atom with no square.
        if (!(atom->mGetLocation() == tPoint(-1, -1)))
            return Describe(atom) + " is in the tube with a square";
        if (atom->mNumBondsFilled() != 0)
            return "an atom in the tube has bonds";
        if (std::find(game.fAtomsOnBoard.begin(), game.fAtomsOnBoard.end(), atom)
            != game.fAtomsOnBoard.end())
            return "an atom is both in the tube and on the board";
    }
    return std::string();
}

std::string tQuorvGameInvariants::mCheckBondChoice(const tQuorvGame& game)
{
    // A choice is pending exactly when fAtomNeedingBond is set; without it, there must be no
    // candidates and no offered bond.
    const tAtom* waiting = game.fAtomNeedingBond;
    if (!waiting) {
        if (!game.fBondCandidates.empty())
            return "bond candidates without a pending choice";
        if (game.fPendingBond)
            return "an offered bond without a pending choice";
        return std::string();
    }

    if (std::find(game.fAtomsOnBoard.begin(), game.fAtomsOnBoard.end(), waiting)
        == game.fAtomsOnBoard.end())
        return "the atom waiting for a bond is not on the board";
    if (game.fBondCandidates.empty())
        return "a pending choice without candidates";
    // A choice needs fewer bonds left than candidates: 1 left among 2 candidates is a choice,
    // while 2 left among 2 would take both.
    if (waiting->mNumBondsLeft() == 0 || waiting->mNumBondsLeft() >= game.fBondCandidates.size())
        return "a pending choice that has nothing to choose";

    bool currentFound = false;
    // fCurrentBondCandidate is an iterator into fBondCandidates, so it is matched by iterator, not
    // by atom.
    for (auto it = game.fBondCandidates.begin(); it != game.fBondCandidates.end(); ++it) {
        const tAtom* candidate = *it;
        if (it == game.fCurrentBondCandidate)
            currentFound = true;
        if (std::find(game.fAtomsOnBoard.begin(), game.fAtomsOnBoard.end(), candidate)
            == game.fAtomsOnBoard.end())
            return "a bond candidate is not on the board";
        if (!Adjacent(waiting, candidate) || Connected(waiting, candidate)
            || candidate->mAllBondsFilled())
            return Describe(candidate) + " is no candidate of " + Describe(waiting);
    }
    if (!currentFound)
        return "the highlighted candidate is not among the candidates";

    bool offerFound = false;
    for (const tAtomBond& bond : game.fCurrentAtomBonds)
        if (&bond == game.fPendingBond)
            offerFound = true;
    if (!offerFound)
        return "the offered bond is not drawn";
    // Reached only when fPendingBond matched a drawn bond, so it points at one.
    if (game.fPendingBond->fFirst != waiting
        || game.fPendingBond->fSecond != *game.fCurrentBondCandidate)
        return "the offered bond does not join the waiting atom and the highlighted candidate";
    return std::string();
}
