#ifndef TQUORVGAME_H
#define TQUORVGAME_H

// The rules and state of one game, driven through time by the board view's
// idle tick. The engine owns every atom on the board and in the tube and the
// current level; it reaches the front end only through the callback table and
// the results of its operations, and plays its sound effects itself.

#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "tAtom.h"
#include "tAtomBond.h"
#include "tBoardSize.h"
#include "tPoint.h"
#include "tWall.h"

class tQuorvLevel;

const unsigned long kMaxUpcomingAtoms = 5;
const long kMaxCallbackFunctions = 8;

enum GameType { kArcadeGame = 0, kSurvivalGame = 1 };

enum CallbackType {
    kScoreCallback = 0,
    kLivesRemainingCallback = 1,
    kLevelCallback = 2,
    kMoleculesCompletedCallback = 3,
    kBonusPointsCallback = 4,
    kGameEndedCallback = 5,
    kArcadeLevelCompletedCallback = 6,
    kSizeOfLastMoleculeCallback = 7
};

class tQuorvGame {
public:
    tQuorvGame();
    ~tQuorvGame();

    tQuorvGame(const tQuorvGame&) = delete;
    tQuorvGame& operator=(const tQuorvGame&) = delete;

    // Game state and flow.
    void mNewGame();
    void mAdvanceCurrentLevel();
    void mLevelCompleted();
    bool mUpdateGame(bool forceDrop);
    bool mToggleGamePause();
    void mDropNextUpcomingAtom();
    void mEndGame();
    void mApplySpeedUpAtomEffect(bool undo);
    void mClearBoard(bool deleteAtoms);
    unsigned long mStrayAtomPenalty();

    void mSetCallbackFunction(long callbackType, void (*function)());
    void mInvokeCallback(long callbackType);

    // Placement, bond choice and molecules.
    bool mPlaceNextAtom(long x, long y);
    bool mProcessMolecule(tAtom* atom, bool clearMolecule);
    void mFindAllConnectedAtoms(std::set<tAtom*>& group, tAtom const* atom, bool& allFilled);
    bool mAtomsCanBond(tPoint const& first, tPoint const& second) const;
    void mRemoveAtomBond(tAtom const* atom);
    void mCleanUpTemporaryAtomBonding();

    // Level lists, read once at start-up.
    bool mLoadLevelData(const char* fileName, std::vector<std::string>& list, const char* prefix);
    bool mLoadArcadeLevelData(const char* fileName, const char* prefix);
    bool mLoadSurvivalLevelData(const char* fileName, const char* prefix);

    // Accessors; all but mSetGameType only read.
    long mGetGameType() const { return fGameType; }
    void mSetGameType(long gameType) { fGameType = static_cast<int32_t>(gameType); }
    bool mGameActive() const { return fGameActive; }
    bool mGamePaused() const { return fGamePaused; }
    long mScore() const { return fScore; }
    unsigned char mLivesRemaining() const { return fLivesRemaining; }
    unsigned long mCurrentLevel() const { return fCurrentLevel; }
    unsigned long mMoleculesCompleted() const { return fMoleculesCompleted; }
    long mBonusPoints() const { return fBonusPoints; }
    unsigned long mSizeOfLastMoleculeCompleted() const { return fSizeOfLastMoleculeCompleted; }
    unsigned long mLargestMolecule() const { return fLargestMolecule; }
    unsigned long mNumMoleculesCompleted() const { return fNumMoleculesCompleted; }
    unsigned long mLongestChain() const { return fLongestChain; }
    bool mAtomNeedsBondSet() const { return fAtomNeedingBond != nullptr; }
    const std::list<tAtom*>& mUpcomingAtoms() const { return fUpcomingAtoms; }
    const std::list<tAtom*>& mAtomsOnBoard() const { return fAtomsOnBoard; }
    const std::list<tAtomBond>& mCurrentAtomBonds() const { return fCurrentAtomBonds; }
    const std::list<tWall>* mWalls() const;
    const char* mCurrentLevelName() const;
    long mGoalToNextLevel() const;
    long mMinimumMoleculeSize() const;

private:
    // The invariant checker of the headless player reads the board directly;
    // tests set what no move can, such as a third life, through the access
    // class of their support.
    friend class tQuorvGameInvariants;
    friend class tQuorvGameTestAccess;

    // Every deadline is read from theTimer, afresh at each use.
    static uint32_t mNow();
    static const uint32_t kBondCandidateInterval = 1000;

    void mResetGameState();
    void mDropAtom();
    void mOverflowTube();
    void mStopPlayLoops();
    void mPlaceBlocks();
    bool mLoadNextLevel();
    void mSettleBondChoice(long x, long y);
    void mOfferBondTo(tAtom* atom, tAtom* candidate);
    void mMoveAtomBackToTube(tAtom* atom);

    int32_t fGameType;
    bool fGameActive;
    int32_t fScore;
    uint8_t fLivesRemaining;
    uint32_t fCurrentLevel;
    uint32_t fMoleculesCompleted;
    int32_t fBonusPoints;
    uint32_t fNextBonusDecrementTime;
    uint32_t fNextAtomDropTime;
    uint32_t fAtomDropInterval;
    tPoint fDirections[4];
    uint8_t fSpeedUpCount;
    bool fGamePaused;
    uint32_t fDropTimeRemaining;
    uint32_t fChainLength;
    uint32_t fNewAtomsOnHoldUntil;
    tAtom* fBoard[BOARD_WIDTH][BOARD_HEIGHT];
    std::list<tAtom*> fAtomsOnBoard;
    std::list<tAtom*> fUpcomingAtoms;
    std::list<tAtomBond> fCurrentAtomBonds;
    tAtom* fAtomNeedingBond;
    uint32_t fNextBondCandidateTime;
    tAtomBond* fPendingBond;
    std::list<tAtom*> fBondCandidates;
    std::list<tAtom*>::iterator fCurrentBondCandidate;
    void (*fCallbacks[kMaxCallbackFunctions])();
    tQuorvLevel* fLevelParams;
    std::vector<std::string> fArcadeLevels;
    std::vector<std::string> fSurvivalLevels;
    uint32_t fSizeOfLastMoleculeCompleted;
    uint32_t fLargestMolecule;
    uint32_t fNumMoleculesCompleted;
    uint32_t fLongestChain;
};

extern tQuorvGame theGame;

#endif
