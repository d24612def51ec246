#include "tQuorvGame.h"

#include <algorithm>

#include "QuorvAssert.h"
#include "tBlock.h"
#include "tQuorvLevel.h"
#include "tRandomNumberGenerator.h"
#include "tSoundPlayer.h"
#include "tTimer.h"

tQuorvGame theGame;

namespace {

const uint8_t kLivesAtStart = 2;
const int32_t kArcadeLevelBonus = 5000;
const int32_t kBonusStep = 100;
const uint32_t kBonusStepInterval = 2000;
const long kSpeedUpReduction = 150;
const long kFastestDropInterval = 600;
const uint32_t kStrayAtomPoints = 20;

bool IsDue(uint32_t deadline, uint32_t now)
{
    return tTimer::mIsDue(deadline, now);
}

}

tQuorvGame::tQuorvGame()
    : fGameType(kArcadeGame),
      fDirections{tPoint(0, 1), tPoint(-1, 0), tPoint(0, -1), tPoint(1, 0)},
      fBoard{},
      fCallbacks{},
      fLevelParams(nullptr)
{
    mResetGameState();
    mClearBoard(false);
}

tQuorvGame::~tQuorvGame()
{
    mClearBoard(true);
    delete fLevelParams;
}

uint32_t tQuorvGame::mNow()
{
    return static_cast<uint32_t>(theTimer.mGetMilliseconds());
}

// ---------------------------------------------------------------------------
// Callbacks

void tQuorvGame::mSetCallbackFunction(long callbackType, void (*function)())
{
    QUORV_ASSERT(callbackType < kMaxCallbackFunctions);
    // A negative slot would write outside the table.
    QUORV_ASSERT(callbackType >= 0);
    fCallbacks[callbackType] = function;
}

void tQuorvGame::mInvokeCallback(long callbackType)
{
    QUORV_ASSERT(callbackType < kMaxCallbackFunctions);
    QUORV_ASSERT(callbackType >= 0);
    if (fCallbacks[callbackType])
        fCallbacks[callbackType]();
}

// ---------------------------------------------------------------------------
// Games and levels

// Everything one game changes, back to how a new engine has it. What is not
// the game's stays: the game type, the callbacks, the level lists, and the
// loaded level, which the next level start replaces. The board and the tube
// are mClearBoard's to empty.
void tQuorvGame::mResetGameState()
{
    fGameActive = false;
    fScore = 0;
    fLivesRemaining = 0;
    fCurrentLevel = 0;
    fMoleculesCompleted = 0;
    fBonusPoints = 0;
    fNextBonusDecrementTime = 0;
    fNextAtomDropTime = 0;
    fAtomDropInterval = 0;
    fSpeedUpCount = 0;
    fGamePaused = false;
    fDropTimeRemaining = 0;
    fChainLength = 0;
    fNewAtomsOnHoldUntil = 0;
    fAtomNeedingBond = nullptr;
    fNextBondCandidateTime = 0;
    fPendingBond = nullptr;
    fBondCandidates.clear();
    fCurrentBondCandidate = fBondCandidates.end();
    fSizeOfLastMoleculeCompleted = 0;
    fLargestMolecule = 0;
    fNumMoleculesCompleted = 0;
    fLongestChain = 0;
}

void tQuorvGame::mNewGame()
{
    mResetGameState();
    fGameActive = true;
    fLivesRemaining = kLivesAtStart;

    mClearBoard(true);
    mAdvanceCurrentLevel();

    mInvokeCallback(kScoreCallback);
    mInvokeCallback(kLivesRemainingCallback);
}

// Makes fLevelParams the level that fCurrentLevel names for the game type.
// Whatever the lists hold, a level is always loaded afterwards: a game with
// no level to give plays on rather than stop or run without one.
//   - arcade with an empty list, or an unknown game type: a level of the
//     defaults (as a missing level file would give);
//   - survival past its last entry: the last level once more, with a fresh
//     goal count; an empty survival list: the defaults.
// Returns whether this is an arcade level start.
bool tQuorvGame::mLoadNextLevel()
{
    delete fLevelParams;
    fLevelParams = nullptr;

    if (fGameType == kArcadeGame) {
        if (!fArcadeLevels.empty()) {
            size_t index = fCurrentLevel;
            if (index >= fArcadeLevels.size())
                index = theRNG.mUInt() % fArcadeLevels.size();
            fLevelParams = new tQuorvLevel(fArcadeLevels[index].c_str());
        } else {
            fLevelParams = new tQuorvLevel(nullptr);
        }
        return true;
    }

    if (fGameType == kSurvivalGame && !fSurvivalLevels.empty()) {
        size_t index = fCurrentLevel;
        if (index >= fSurvivalLevels.size())
            index = fSurvivalLevels.size() - 1;
        fLevelParams = new tQuorvLevel(fSurvivalLevels[index].c_str());
    } else {
        fLevelParams = new tQuorvLevel(nullptr);
    }
    return false;
}

void tQuorvGame::mAdvanceCurrentLevel()
{
    if (mLoadNextLevel()) {
        mClearBoard(true);
        fNextAtomDropTime = 0;
        fBonusPoints = kArcadeLevelBonus;
        fNextBonusDecrementTime = mNow() + kBonusStepInterval;
        mInvokeCallback(kBonusPointsCallback);
        fSizeOfLastMoleculeCompleted = 0;
        mInvokeCallback(kSizeOfLastMoleculeCallback);
    }

    fAtomDropInterval = static_cast<uint32_t>(fLevelParams->mSpeed());
    mPlaceBlocks();

    fMoleculesCompleted = 0;
    fChainLength = 0;
    mInvokeCallback(kMoleculesCompletedCallback);
    ++fCurrentLevel;
    mInvokeCallback(kLevelCallback);
}

// A block goes only onto a free square of the board. In survival the board
// is kept from level to level, so a block can fall where the player's atoms
// (or an earlier block) stand; the occupant stays and that block is left out,
// which keeps one atom to a square and every bond intact. Squares off the
// board, which no shipped level has, are left out the same way.
void tQuorvGame::mPlaceBlocks()
{
    for (const tPoint& square : fLevelParams->mBlocks()) {
        if (!mSquareOnBoard(square) || fBoard[square.fX][square.fY])
            continue;
        tBlock* block = new tBlock(square.fX, square.fY);
        fBoard[square.fX][square.fY] = block;
        fAtomsOnBoard.push_back(block);
    }
}

void tQuorvGame::mLevelCompleted()
{
    if (fGameType == kArcadeGame) {
        mInvokeCallback(kArcadeLevelCompletedCallback);
        mStopPlayLoops();
        gSoundPlayer.mPlayMusic(kLevelCompleteMusic, false);
        int64_t score =
            static_cast<int64_t>(fScore) + fBonusPoints - static_cast<int64_t>(mStrayAtomPenalty());
        fScore = score < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(score, INT32_MAX));
        mInvokeCallback(kScoreCallback);
    } else if (fGameType == kSurvivalGame) {
        mAdvanceCurrentLevel();
        gSoundPlayer.mPlaySound(kCompletedSurvivalLevelSound, false);
    }
}

unsigned long tQuorvGame::mStrayAtomPenalty()
{
    return static_cast<uint32_t>(kStrayAtomPoints * fAtomsOnBoard.size());
}

void tQuorvGame::mEndGame()
{
    fGameActive = false;
    mInvokeCallback(kGameEndedCallback);
    mStopPlayLoops();
}

// The full-tube warning and the on-hold sound loop until a tick finds their
// reason gone; a screen that runs no tick would keep them going.
void tQuorvGame::mStopPlayLoops()
{
    if (gSoundPlayer.mIsPlaying(kTestTubeFullSound))
        gSoundPlayer.mStopSound(kTestTubeFullSound);
    if (gSoundPlayer.mIsPlaying(kNextAtomOnHoldSound))
        gSoundPlayer.mStopSound(kNextAtomOnHoldSound);
}

// ---------------------------------------------------------------------------
// Time

bool tQuorvGame::mUpdateGame(bool forceDrop)
{
    if (!fGameActive)
        return false;

    const bool dropDue = IsDue(fNextAtomDropTime, mNow()) && IsDue(fNewAtomsOnHoldUntil, mNow());
    if (dropDue || forceDrop) {
        if (fUpcomingAtoms.size() < kMaxUpcomingAtoms)
            mDropAtom();
        else
            mOverflowTube();
    }

    if (gSoundPlayer.mIsPlaying(kTestTubeFullSound) && fUpcomingAtoms.size() < kMaxUpcomingAtoms)
        gSoundPlayer.mStopSound(kTestTubeFullSound);

    if (gSoundPlayer.mIsPlaying(kNextAtomOnHoldSound) && IsDue(fNewAtomsOnHoldUntil, mNow()))
        gSoundPlayer.mStopSound(kNextAtomOnHoldSound);

    if (!fBondCandidates.empty() && IsDue(fNextBondCandidateTime, mNow())) {
        ++fCurrentBondCandidate;
        if (fCurrentBondCandidate == fBondCandidates.end())
            fCurrentBondCandidate = fBondCandidates.begin();
        fPendingBond->fSecond = *fCurrentBondCandidate;
        fNextBondCandidateTime = mNow() + kBondCandidateInterval;
    }

    if (fBonusPoints != 0 && IsDue(fNextBonusDecrementTime, mNow())) {
        fBonusPoints -= kBonusStep;
        mInvokeCallback(kBonusPointsCallback);
        fNextBonusDecrementTime = mNow() + kBonusStepInterval;
    }

    return fGameActive;
}

void tQuorvGame::mDropAtom()
{
    fUpcomingAtoms.push_back(new tAtom(fLevelParams->mAtomFrequency()));
    fNextAtomDropTime = mNow() + fAtomDropInterval;
    gSoundPlayer.mPlaySound(kNewAtomSound, false);
    if (fUpcomingAtoms.size() == kMaxUpcomingAtoms && !gSoundPlayer.mIsPlaying(kTestTubeFullSound))
        gSoundPlayer.mPlaySound(kTestTubeFullSound, true);
}

// An atom is due and the tube is full: a life, or the game, is lost. The
// drop deadline stays as it was, so a game that goes on refills the empty
// tube at the next update.
void tQuorvGame::mOverflowTube()
{
    if (fLivesRemaining != 0) {
        --fLivesRemaining;
        for (tAtom* atom : fUpcomingAtoms)
            delete atom;
        fUpcomingAtoms.clear();
        mInvokeCallback(kLivesRemainingCallback);
    } else {
        mEndGame();
    }
    gSoundPlayer.mStopSound(kTestTubeFullSound);
    gSoundPlayer.mPlaySound(kLostLifeSound, false);
}

// Only the drop deadline moves with a pause. A drop that was already due
// stays due: the saved "time remaining" of an at-once deadline is kept as
// 0 so that resuming gives "at once" again, whatever the clock reads.
bool tQuorvGame::mToggleGamePause()
{
    fGamePaused = !fGamePaused;
    if (fGamePaused)
        fDropTimeRemaining = fNextAtomDropTime == 0 ? 0 : fNextAtomDropTime - mNow();
    else
        fNextAtomDropTime = fDropTimeRemaining == 0 ? 0 : mNow() + fDropTimeRemaining;
    return fGamePaused;
}

void tQuorvGame::mDropNextUpcomingAtom()
{
    if (fUpcomingAtoms.size() < kMaxUpcomingAtoms && !fGamePaused) {
        fNextAtomDropTime = 0;
        mUpdateGame(true);
    }
}

void tQuorvGame::mApplySpeedUpAtomEffect(bool undo)
{
    if (undo)
        --fSpeedUpCount;
    else
        ++fSpeedUpCount;
    // Wide enough that a level speed near the most negative number cannot
    // overflow; such a level simply gets the floor.
    const int64_t interval =
        static_cast<int64_t>(fLevelParams->mSpeed()) - kSpeedUpReduction * fSpeedUpCount;
    fAtomDropInterval =
        static_cast<uint32_t>(interval > kFastestDropInterval ? interval : kFastestDropInterval);
}

// ---------------------------------------------------------------------------
// Board

// A pending bond choice cannot outlive the atoms and the offered bond it
// refers to, so clearing the board ends it as well. Without this, an arcade
// level that completes while the click's re-placement starts a new choice
// would leave the highlight pointing into the cleared board at the next level.
void tQuorvGame::mClearBoard(bool deleteAtoms)
{
    for (long x = 0; x < BOARD_WIDTH; ++x) {
        for (long y = 0; y < BOARD_HEIGHT; ++y) {
            if (deleteAtoms)
                delete fBoard[x][y];
            fBoard[x][y] = nullptr;
        }
    }
    fAtomsOnBoard.clear();
    fCurrentAtomBonds.clear();
    mCleanUpTemporaryAtomBonding();

    for (tAtom* atom : fUpcomingAtoms)
        delete atom;
    fUpcomingAtoms.clear();
}

// ---------------------------------------------------------------------------
// Accessors of the current level

const std::list<tWall>* tQuorvGame::mWalls() const
{
    return fLevelParams ? &fLevelParams->mWalls() : nullptr;
}

const char* tQuorvGame::mCurrentLevelName() const
{
    QUORV_ASSERT(fLevelParams);
    return fLevelParams->mName().c_str();
}

long tQuorvGame::mGoalToNextLevel() const
{
    QUORV_ASSERT(fLevelParams);
    return fLevelParams->mGoal();
}

long tQuorvGame::mMinimumMoleculeSize() const
{
    QUORV_ASSERT(fLevelParams);
    return fLevelParams->mMinSize();
}
