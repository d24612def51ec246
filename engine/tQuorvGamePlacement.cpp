// The player's move: placing the tube's front atom, bonding it or offering a
// bond choice, and removing and scoring the molecules that result.

#include "tQuorvGame.h"

#include <algorithm>
#include <cstdint>

#include "QuorvAssert.h"
#include "tQuorvLevel.h"
#include "tSoundPlayer.h"

namespace {

const uint32_t kNewAtomsHoldTime = 4000;
const int32_t kPointsPerAtom = 10;
const int32_t kChainBonusPerLink = 100;

long PlacementSound(long atomType)
{
    switch (atomType) {
    case kHeavyAtom: return kAtomImmovableSound;
    case kBonusMultiplierAtom: return kAtomBonusMultiplierSound;
    case kMysteryAtom: return kAtomMysterySound;
    case kSpeedUpAtom: return kAtomSpeedUpSound;
    default: return kAtomPlacedSound;
    }
}

// A molecule of a dozen x4 atoms is worth more than a 32-bit score holds;
// the score stops at its largest value rather than wrap to a negative one.
int32_t AddPoints(int32_t score, int64_t points)
{
    const int64_t sum = static_cast<int64_t>(score) + points;
    return sum > INT32_MAX ? INT32_MAX : static_cast<int32_t>(sum);
}

bool IsImmovable(const tAtom* atom)
{
    return atom->mType() == kHeavyAtom || atom->mType() == kBlockAtom;
}

}

bool tQuorvGame::mPlaceNextAtom(long x, long y)
{
    QUORV_ASSERT(x > -1 && y > -1 && x < BOARD_WIDTH && y < BOARD_HEIGHT);

    fSizeOfLastMoleculeCompleted = 0;
    mInvokeCallback(kSizeOfLastMoleculeCallback);

    if (fAtomNeedingBond) {
        mSettleBondChoice(x, y);
        return true;
    }

    if (fUpcomingAtoms.empty())
        return false;
    tAtom* occupant = fBoard[x][y];
    if (occupant && IsImmovable(occupant))
        return false;

    tAtom* atom = fUpcomingAtoms.front();
    fUpcomingAtoms.pop_front();
    if (occupant)
        mMoveAtomBackToTube(occupant);

    atom->mSetLocation(x, y);
    fBoard[x][y] = atom;
    fAtomsOnBoard.push_back(atom);

    const bool clearMolecule = atom->mType() == kClearMoleculeAtom;
    if (atom->mType() == kSpeedUpAtom)
        mApplySpeedUpAtomEffect(false);

    fBondCandidates.clear();
    tPoint here = atom->mGetLocation();
    for (const tPoint& direction : fDirections) {
        const tPoint square = here + direction;
        if (!mSquareOnBoard(square) || !mAtomsCanBond(here, square))
            continue;
        tAtom* neighbour = fBoard[square.fX][square.fY];
        if (neighbour && neighbour->mNumBondsFilled() < neighbour->mNumBonds())
            fBondCandidates.push_back(neighbour);
    }

    bool playSound = true;
    if (atom->mNumBondsLeft() < fBondCandidates.size()) {
        fNextBondCandidateTime = mNow() + kBondCandidateInterval;
        fCurrentBondCandidate = fBondCandidates.begin();
        mOfferBondTo(atom, *fCurrentBondCandidate);
        fAtomNeedingBond = atom;
    } else {
        for (tAtom* candidate : fBondCandidates) {
            atom->mConnectToNeighbor(candidate);
            fCurrentAtomBonds.push_back(tAtomBond(atom, candidate));
        }
        if (atom->mType() == kMorphAtom) {
            atom->mSetNumBonds(fBondCandidates.empty() ? 1 : fBondCandidates.size());
            gSoundPlayer.mPlaySound(kMorphAtomPlacedSound, false);
        }
        fBondCandidates.clear();
        fCurrentBondCandidate = fBondCandidates.end();
        if (atom->mAllBondsFilled() || clearMolecule)
            playSound = !mProcessMolecule(atom, clearMolecule);
    }

    if (playSound)
        gSoundPlayer.mPlaySound(PlacementSound(atom->mType()), false);
    return true;
}

// A movable atom on the clicked square makes way for the new one and becomes
// the next atom to place; its neighbours get back the bonds it held.
void tQuorvGame::mMoveAtomBackToTube(tAtom* atom)
{
    if (atom->mType() == kSpeedUpAtom)
        mApplySpeedUpAtomEffect(true);
    mRemoveAtomBond(atom);
    fAtomsOnBoard.remove(atom);
    atom->mDisconnectFromNeighbors();
    atom->mSetLocation(-1, -1);
    fUpcomingAtoms.push_front(atom);
}

void tQuorvGame::mOfferBondTo(tAtom* atom, tAtom* candidate)
{
    fCurrentAtomBonds.push_back(tAtomBond(atom, candidate));
    fPendingBond = &fCurrentAtomBonds.back();
}

// A click while a choice is pending. A click on a candidate bonds that one; a
// click anywhere else takes the offered bond and then fills the atom in
// candidate order, and the click goes on to place the next atom there.
void tQuorvGame::mSettleBondChoice(long x, long y)
{
    tAtom* waiting = fAtomNeedingBond;
    tAtom* clicked = fBoard[x][y];
    auto chosen = clicked ? std::find(fBondCandidates.begin(), fBondCandidates.end(), clicked)
                          : fBondCandidates.end();

    if (chosen != fBondCandidates.end()) {
        waiting->mConnectToNeighbor(clicked);
        fPendingBond->fSecond = clicked;
        fBondCandidates.erase(chosen);
        if (waiting->mAllBondsFilled() || fBondCandidates.empty()) {
            mProcessMolecule(waiting, false);
            mCleanUpTemporaryAtomBonding();
        } else {
            fCurrentBondCandidate = fBondCandidates.begin();
            mOfferBondTo(waiting, *fCurrentBondCandidate);
        }
        return;
    }

    waiting->mConnectToNeighbor(*fCurrentBondCandidate);
    fBondCandidates.erase(fCurrentBondCandidate);
    for (tAtom* candidate : fBondCandidates) {
        if (waiting->mNumBondsLeft() == 0)
            break;
        waiting->mConnectToNeighbor(candidate);
        fCurrentAtomBonds.push_back(tAtomBond(waiting, candidate));
    }
    mProcessMolecule(waiting, false);
    mCleanUpTemporaryAtomBonding();

    mPlaceNextAtom(x, y);
}

bool tQuorvGame::mProcessMolecule(tAtom* atom, bool clearMolecule)
{
    std::set<tAtom*> group;
    group.insert(atom);
    bool allFilled = true;
    mFindAllConnectedAtoms(group, atom, allFilled);

    if (!allFilled && !clearMolecule) {
        fChainLength = 0;
        return false;
    }

    const uint32_t size = static_cast<uint32_t>(group.size());
    const int32_t points = kPointsPerAtom * static_cast<int32_t>(size);
    int64_t multiplier = 1;
    bool clearBoard = false;

    // The group is closed under bonds, so removing it whole leaves no atom
    // outside bonded to a deleted one.
    for (tAtom* member : group) {
        switch (member->mType()) {
        case kSpeedUpAtom: mApplySpeedUpAtomEffect(true); break;
        case kBonusMultiplierAtom:
            multiplier = std::min<int64_t>(multiplier * member->mBonusMultiplier(), INT32_MAX);
            break;
        case kPauseNewAtomsAtom:
            fNewAtomsOnHoldUntil = mNow() + kNewAtomsHoldTime;
            if (!gSoundPlayer.mIsPlaying(kNextAtomOnHoldSound))
                gSoundPlayer.mPlaySound(kNextAtomOnHoldSound, true);
            break;
        case kClearBoardAtom: clearBoard = true; break;
        default: break;
        }
        mRemoveAtomBond(member);
        fAtomsOnBoard.remove(member);
        const tPoint square = member->mGetLocation();
        fBoard[square.fX][square.fY] = nullptr;
        delete member;
    }

    if (clearBoard && !clearMolecule) {
        mClearBoard(true);
        gSoundPlayer.mPlaySound(kBoardClearedSound, false);
    }
    if (clearMolecule || clearBoard) {
        if (!clearBoard)
            gSoundPlayer.mPlaySound(kAtomClearMoleculeSound, false);
        return true;
    }

    fScore = AddPoints(fScore, points * multiplier);
    mInvokeCallback(kScoreCallback);

    // The goal is tested before the chain bonus: a molecule that starts the
    // next survival level finds the chain already reset by it.
    if (size >= static_cast<uint32_t>(fLevelParams->mMinSize())) {
        gSoundPlayer.mPlaySound(kMoleculeCompletedSound, false);
        ++fMoleculesCompleted;
        if (fMoleculesCompleted >= static_cast<uint32_t>(fLevelParams->mGoal()))
            mLevelCompleted();
    } else {
        gSoundPlayer.mPlaySound(kMoleculeTooSmallSound, false);
    }
    mInvokeCallback(kMoleculesCompletedCallback);

    fLargestMolecule = std::max(fLargestMolecule, size);
    ++fNumMoleculesCompleted;

    fScore = AddPoints(fScore, static_cast<int64_t>(kChainBonusPerLink) * fChainLength);
    mInvokeCallback(kScoreCallback);
    ++fChainLength;
    fLongestChain = std::max(fLongestChain, fChainLength);

    fSizeOfLastMoleculeCompleted = size;
    mInvokeCallback(kSizeOfLastMoleculeCallback);
    return true;
}

void tQuorvGame::mFindAllConnectedAtoms(std::set<tAtom*>& group, tAtom const* atom, bool& allFilled)
{
    for (tAtom* neighbour : atom->mGetConnectedAtoms()) {
        if (group.count(neighbour))
            continue;
        if (allFilled)
            allFilled = neighbour->mAllBondsFilled();
        group.insert(neighbour);
        mFindAllConnectedAtoms(group, neighbour, allFilled);
    }
}

bool tQuorvGame::mAtomsCanBond(tPoint const& first, tPoint const& second) const
{
    QUORV_ASSERT(fLevelParams);
    return !fLevelParams->mWallBetween(first, second);
}

void tQuorvGame::mRemoveAtomBond(tAtom const* atom)
{
    fCurrentAtomBonds.remove_if(
        [atom](const tAtomBond& bond) { return bond.fFirst == atom || bond.fSecond == atom; });
}

// The current-candidate position is parked at the end of the emptied list so
// that it never refers to an erased entry.
void tQuorvGame::mCleanUpTemporaryAtomBonding()
{
    fAtomNeedingBond = nullptr;
    fPendingBond = nullptr;
    fBondCandidates.clear();
    fCurrentBondCandidate = fBondCandidates.end();
}
