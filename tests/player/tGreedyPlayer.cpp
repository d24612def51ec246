/*
 * Places the tube's atoms by scoring every empty square for the front atom and taking the best.
 * mReadBoard copies the engine's list of atoms into fBoard, and mCandidates, mGroupOf,
 * mEmptyNeighbours, mRoomToGrow and mScore read only that copy, so mNextSquare reads the board
 * again before each choice. mPlaceTube drives the loop: it asks for a square, places the atom
 * there, clicks offered squares until the atom's bonds are set, and calls the check after each
 * engine call.
 */
#include "tGreedyPlayer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "tAtom.h"
#include "tAtomBond.h"
#include "tQuorvGame.h"

namespace {

// The four neighbours of a square, one step along each axis.
const tPoint kSteps[] = {tPoint(0, 1), tPoint(-1, 0), tPoint(0, -1), tPoint(1, 0)};

long FreeBonds(const tAtom* atom)
{
    // Both counts are cast to long before subtracting, so the difference is a signed number.
    return static_cast<long>(atom->mNumBonds()) - static_cast<long>(atom->mNumBondsFilled());
}

}

tGreedyPlayer::tGreedyPlayer(tQuorvGame& game, Check check)
    : fGame(game),
      fCheck(std::move(check)),
      fBoard()
{
}

bool tGreedyPlayer::mPlaceTube()
{
    // A fetch from an earlier tube does not carry over into this one.
    fFetched = false;
    // At most 20 placements per call; an empty tube or an ended game ends the loop with true.
    for (int placements = 0;
         placements < 20 && !fGame.mUpcomingAtoms().empty() && fGame.mGameActive(); ++placements) {
        const tPoint square = mNextSquare();
        if (!mSquareOnBoard(square))
            return false;
        const bool placed = fGame.mPlaceNextAtom(square.fX, square.fY);
        // The check runs before `placed` is looked at, so it sees failed placements too.
        if (!mChecked("strong placement") || !placed || !mSettleChoice())
            return false;
    }
    return true;
}

tPoint tGreedyPlayer::mNextSquare()
{
    mReadBoard();
    if (fGame.mUpcomingAtoms().empty())
        return tPoint(-1, -1);
    const tAtom& front = *fGame.mUpcomingAtoms().front();
    long bestScore = 0;
    tPoint square = mBestSquare(front, bestScore);
    // Fetching is skipped right after a fetch, so the fetched atom is not swapped straight back.
    const bool fetching = !fFetched;
    fFetched = false;
    for (const tAtom* parked : fGame.mAtomsOnBoard()) {
        // Only a movable atom with no filled bond and no neighbour to bond to is a candidate for
        // fetching.
        if (!fetching || parked->mType() == kHeavyAtom || parked->mType() == kBlockAtom
            || parked->mNumBondsFilled() != 0 || !mCandidates(parked->mGetLocation()).empty())
            continue;
        long parkedScore = 0;
        mBestSquare(*parked, parkedScore);
        // A parked atom must beat the front atom by more than 500: a front best of 1000 against a
        // parked best of 1600 fetches it (1600 > 1500).
        if (parkedScore > bestScore + 500) {
            bestScore = parkedScore;
            square = parked->mGetLocation();
            fFetched = true;
        }
    }
    return square;
}

tPoint tGreedyPlayer::mOfferedSquare() const
{
    return fGame.mCurrentAtomBonds().back().fSecond->mGetLocation();
}

void tGreedyPlayer::mReadBoard()
{
    // The board is cleared first so that atoms which have left the board do not linger in the
    // copy.
    for (auto& column : fBoard)
        std::fill(std::begin(column), std::end(column), nullptr);
    for (tAtom* atom : fGame.mAtomsOnBoard())
        fBoard[atom->mGetLocation().fX][atom->mGetLocation().fY] = atom;
}

std::vector<tAtom*> tGreedyPlayer::mCandidates(tPoint square) const
{
    std::vector<tAtom*> result;
    for (const tPoint& step : kSteps) {
        const tPoint next = square + step;
        if (!mSquareOnBoard(next) || !fGame.mAtomsCanBond(square, next))
            continue;
        tAtom* atom = fBoard[next.fX][next.fY];
        if (atom != nullptr && FreeBonds(atom) > 0)
            result.push_back(atom);
    }
    return result;
}

std::set<const tAtom*> tGreedyPlayer::mGroupOf(const std::vector<tAtom*>& starts) const
{
    std::set<const tAtom*> group(starts.begin(), starts.end());
    std::vector<const tAtom*> pending(starts.begin(), starts.end());
    while (!pending.empty()) {
        const tAtom* atom = pending.back();
        pending.pop_back();
        // insert().second is false for atoms already in the group, so each atom is queued once.
        for (const tAtom* next : atom->mGetConnectedAtoms())
            if (group.insert(next).second)
                pending.push_back(next);
    }
    return group;
}

long tGreedyPlayer::mEmptyNeighbours(tPoint square) const
{
    long count = 0;
    for (const tPoint& step : kSteps) {
        const tPoint next = square + step;
        count += mSquareOnBoard(next) && fGame.mAtomsCanBond(square, next)
                 && fBoard[next.fX][next.fY] == nullptr;
    }
    return count;
}

// Empty squares next to the group's atoms that still have a free bond, with
// the new atom on `square` holding `newFree` free bonds.
size_t tGreedyPlayer::mRoomToGrow(const std::set<const tAtom*>& group, tPoint square, long newFree,
                                  const std::vector<tAtom*>& candidates) const
{
    // A set of coordinates, so a square beside two members counts once; `square` itself is left
    // out because the new atom fills it.
    std::set<std::pair<long, long>> room;
    auto addAround = [&](tPoint at) {
        for (const tPoint& step : kSteps) {
            const tPoint next = at + step;
            if (mSquareOnBoard(next) && !(next == square) && fGame.mAtomsCanBond(at, next)
                && fBoard[next.fX][next.fY] == nullptr)
                room.insert({next.fX, next.fY});
        }
    };
    for (const tAtom* member : group) {
        const bool bondsToNew =
            std::find(candidates.begin(), candidates.end(), member) != candidates.end();
        // A member that bonds to the new atom loses one free bond to it.
        if (FreeBonds(member) - (bondsToNew ? 1 : 0) > 0)
            addAround(member->mGetLocation());
    }
    if (newFree > 0)
        addAround(square);
    return room.size();
}

long tGreedyPlayer::mScore(const tAtom& atom, tPoint square) const
{
    const std::vector<tAtom*> candidates = mCandidates(square);
    const long count = static_cast<long>(candidates.size());
    if (atom.mType() == kClearMoleculeAtom) {
        // Sweeps up the largest tangle once the board gets crowded.
        const long swept = static_cast<long>(mGroupOf(candidates).size());
        // Positive only on a crowded board: touching a group of 6 scores 6 with 45 atoms and -6
        // with 30, where an untouched square (0) wins.
        return fGame.mAtomsOnBoard().size() > 40 ? swept : -swept;
    }
    const long bonds =
        atom.mType() == kMorphAtom ? std::max(1L, count) : static_cast<long>(atom.mNumBonds());
    if (count > bonds)
        return -5000;
    const std::set<const tAtom*> group = mGroupOf(candidates);
    long freeAfter = bonds - count;
    for (const tAtom* member : group)
        freeAfter += FreeBonds(member);
    // Each candidate gives up one free bond. With bonds 2, count 1 and members holding 3 free
    // bonds, the result is 1 + 3 - 1 = 3.
    freeAfter -= count;
    const long size = static_cast<long>(group.size()) + 1;
    const long minSize = fGame.mMinimumMoleculeSize();
    if (freeAfter == 0)
        return size >= minSize ? 10000 + size : 3000 + size;
    if (mRoomToGrow(group, square, bonds - count, candidates) == 0)
        return -3000;
    if (count == 0) {
        // Parked alone, an atom can be fetched back later; a heavy one cannot.
        const long crowd = 4 - mEmptyNeighbours(square);
        // With bonds 2 and one blocked side: 1000 - 400 - 150 = 450; a heavy atom drops to -1050.
        return 1000 - 200 * bonds - 150 * crowd - (atom.mType() == kHeavyAtom ? 1500 : 0);
    }
    // Sprawling groups leave bonds no atom can reach: close them early.
    const long sprawl = std::max(0L, size - minSize - 1);
    // With size 6, minSize 4 and freeAfter 2: sprawl 1, so 2000 - 400 + 160 - 300 = 1460.
    return 2000 - 200 * freeAfter + 40 * std::min(size, minSize) - 150 * sprawl * freeAfter;
}

tPoint tGreedyPlayer::mBestSquare(const tAtom& atom, long& bestScore) const
{
    tPoint best(-1, -1);
    bestScore = -100000;
    for (long x = 0; x < BOARD_WIDTH; ++x) {
        for (long y = 0; y < BOARD_HEIGHT; ++y) {
            if (fBoard[x][y] != nullptr)
                continue;
            const long score = mScore(atom, tPoint(x, y));
            // The first empty square is always taken, whatever its score; later squares must score
            // higher.
            if (!mSquareOnBoard(best) || score > bestScore) {
                best = tPoint(x, y);
                bestScore = score;
            }
        }
    }
    // A full board: swap out some movable atom.
    for (tAtom* other : fGame.mAtomsOnBoard())
        if (!mSquareOnBoard(best) && other->mType() != kHeavyAtom && other->mType() != kBlockAtom)
            best = other->mGetLocation();
    return best;
}

// Clicks candidates until the placed atom has all its bonds.
bool tGreedyPlayer::mSettleChoice()
{
    while (fGame.mAtomNeedsBondSet()) {
        const tPoint square = mOfferedSquare();
        fGame.mPlaceNextAtom(square.fX, square.fY);
        if (!mChecked("strong bond choice"))
            return false;
    }
    return true;
}

bool tGreedyPlayer::mChecked(const char* action) const
{
    // With no check given, the player never stops on its own.
    return !fCheck || fCheck(action);
}
