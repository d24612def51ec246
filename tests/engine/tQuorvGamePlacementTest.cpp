// The player's move: placement, the bond choice, molecules and their scoring,
// and the special atoms. Atoms are arranged by level tables and seeds that
// make the tube deliver them in a known order.

#include "GameTestSupport.h"

#include <algorithm>

using namespace gametest;

namespace {

const AtomSpec One = {kNormalAtom, 1, 0};
const AtomSpec Two = {kNormalAtom, 2, 0};
const long kOneAndTwo[] = {0, 1};
const std::vector<long> kOneTwoTable(std::begin(kOneAndTwo), std::end(kOneAndTwo));
const char* const kPlainLevel = "speed 100000\ngoal 100\nmin_size 2\n";

}

class PlacementTest : public GameTest {
protected:
    // The neighbour whose offered bond is drawn from `atom`, or null.
    tAtom* mOfferedTo(const tAtom* atom) const
    {
        for (const tAtomBond& bond : fGame.mCurrentAtomBonds())
            if (bond.fFirst == atom
                && std::find(atom->mGetConnectedAtoms().begin(), atom->mGetConnectedAtoms().end(),
                             bond.fSecond)
                       == atom->mGetConnectedAtoms().end())
                return bond.fSecond;
        return nullptr;
    }

    bool mBonded(const tAtom* a, const tAtom* b) const
    {
        const auto& list = a->mGetConnectedAtoms();
        return std::find(list.begin(), list.end(), b) != list.end();
    }

    // A 2-bond atom at (4, 4) with lone 1-bond neighbours below, left and
    // right: three candidates for two bonds. Returns the atom.
    tAtom* mStartThreeWayChoice(std::vector<AtomSpec> more = {})
    {
        std::vector<AtomSpec> wanted = {One, One, One, Two};
        wanted.insert(wanted.end(), more.begin(), more.end());
        mArrange(kArcadeGame, kPlainLevel, kOneTwoTable, wanted);
        mDropAndPlace(4, 5);
        mDropAndPlace(3, 4);
        mDropAndPlace(5, 4);
        mDropAndPlace(4, 4);
        return mAt(4, 4);
    }
};

TEST_F(PlacementTest, AClickThatCanPlaceNothingOnlyResetsTheLastMoleculeSize)
{
    mArrange(kArcadeGame, std::string(kPlainLevel) + "block 2 2\n", {5}, {{kHeavyAtom, 1, 0}});
    EXPECT_FALSE(fGame.mPlaceNextAtom(0, 0));
    EXPECT_EQ(Calls(), (std::vector<CallbackType>{kSizeOfLastMoleculeCallback}));
    EXPECT_EQ(fGame.mSizeOfLastMoleculeCompleted(), 0u);

    mDropAndPlace(3, 3);
    mDrop(1);
    StopAllSounds();
    for (tPoint square : {tPoint(3, 3), tPoint(2, 2)}) {
        EXPECT_FALSE(fGame.mPlaceNextAtom(square.fX, square.fY));
        EXPECT_EQ(mTube(), 1u);
        EXPECT_TRUE(PlayingSounds().empty());
    }
    EXPECT_EQ(mAt(3, 3)->mType(), kHeavyAtom);
}

TEST_F(PlacementTest, ReplacingAMovableAtomSendsItBackToTheTubeFrontAndFreesItsBonds)
{
    mArrange(kArcadeGame, kPlainLevel, kOneTwoTable, {Two, Two, One, One});
    mDropAndPlace(4, 4);
    mDropAndPlace(5, 4);
    tAtom* left = mAt(4, 4);
    tAtom* right = mAt(5, 4);
    ASSERT_TRUE(mBonded(left, right));
    mDrop(2);
    tAtom* second = fGame.mUpcomingAtoms().back();

    EXPECT_TRUE(fGame.mPlaceNextAtom(5, 4));
    EXPECT_EQ(fGame.mUpcomingAtoms().front(), right);
    EXPECT_EQ(fGame.mUpcomingAtoms().back(), second);
    EXPECT_EQ(right->mGetLocation(), tPoint(-1, -1));
    EXPECT_EQ(right->mNumBondsFilled(), 0u);
    EXPECT_EQ(right->mNumBonds(), 2u);
    // The new 1-bond atom took the freed bond of the left atom: a bond again,
    // but to the newcomer.
    tAtom* newcomer = mAt(5, 4);
    EXPECT_TRUE(mBonded(left, newcomer));
    EXPECT_FALSE(mBonded(left, right));
    ASSERT_EQ(fGame.mCurrentAtomBonds().size(), 1u);
    EXPECT_EQ(fGame.mCurrentAtomBonds().front().fFirst, newcomer);
    EXPECT_EQ(fGame.mAtomsOnBoard().size(), 2u);
}

TEST_F(PlacementTest, ReplacingASpeedUpAtomTakesBackItsEffect)
{
    mArrange(kArcadeGame, "speed 1000\ngoal 100\n", {0, 8}, {{kSpeedUpAtom, 1, 0}, One});
    mDrop(1);
    fGame.mPlaceNextAtom(0, 0);
    ManualClock::mAdvance(2000);
    mDrop(1);
    EXPECT_EQ(mTimeToNextDrop(), 851u);

    // The 1-bond atom replaces the speed-up atom, which goes back to the tube.
    fGame.mPlaceNextAtom(0, 0);
    EXPECT_EQ(fGame.mUpcomingAtoms().front()->mType(), kSpeedUpAtom);
    mDrop(1);
    EXPECT_EQ(mTimeToNextDrop(), 1001u);

    // The same atom placed again speeds the drops up again.
    fGame.mPlaceNextAtom(9, 8);
    mDrop(1);
    EXPECT_EQ(mTimeToNextDrop(), 851u);
}

TEST_F(PlacementTest, TheOfferMovesBelowLeftRightEverySecond)
{
    tAtom* waiting = mStartThreeWayChoice();
    ASSERT_TRUE(fGame.mAtomNeedsBondSet());
    EXPECT_EQ(waiting->mNumBondsFilled(), 0u);
    EXPECT_EQ(mOfferedTo(waiting), mAt(4, 5));

    const tPoint order[] = {tPoint(3, 4), tPoint(5, 4), tPoint(4, 5), tPoint(3, 4)};
    for (const tPoint& next : order) {
        ManualClock::mAdvance(1000);
        fGame.mUpdateGame(false);
        EXPECT_NE(mOfferedTo(waiting), mAt(next.fX, next.fY));
        ManualClock::mAdvance(1);
        fGame.mUpdateGame(false);
        EXPECT_EQ(mOfferedTo(waiting), mAt(next.fX, next.fY));
    }
    // The offer is drawn but no atom is bonded yet.
    EXPECT_EQ(waiting->mNumBondsFilled(), 0u);
}

TEST_F(PlacementTest, AClickOnACandidateBondsItAndOffersTheFirstOneLeft)
{
    tAtom* waiting = mStartThreeWayChoice();
    tAtom* below = mAt(4, 5);
    tAtom* right = mAt(5, 4);
    StopAllSounds();

    EXPECT_TRUE(fGame.mPlaceNextAtom(5, 4));
    EXPECT_TRUE(mBonded(waiting, right));
    EXPECT_TRUE(fGame.mAtomNeedsBondSet());
    EXPECT_EQ(mOfferedTo(waiting), below);
    EXPECT_TRUE(PlayingSounds().empty());

    // Clicking the left one fills the atom: its molecule of three goes.
    EXPECT_TRUE(fGame.mPlaceNextAtom(3, 4));
    EXPECT_FALSE(fGame.mAtomNeedsBondSet());
    EXPECT_EQ(fGame.mScore(), 30);
    EXPECT_EQ(mAt(4, 4), nullptr);
    EXPECT_EQ(mAt(4, 5), below);
    EXPECT_EQ(below->mNumBondsFilled(), 0u);
    EXPECT_TRUE(fGame.mCurrentAtomBonds().empty());
    EXPECT_EQ(PlayingSounds(), (std::set<long>{kMoleculeCompletedSound}));
}

TEST_F(PlacementTest, AClickElsewhereBondsInCandidateOrderThenPlacesThere)
{
    tAtom* waiting = mStartThreeWayChoice({One});
    ManualClock::mAdvance(1001);
    fGame.mUpdateGame(false);
    ASSERT_EQ(mOfferedTo(waiting), mAt(3, 4));
    mDrop(1);

    // The offered left one first, then the rest in candidate order (below)
    // until the atom is full; the right one stays free. The tube's next atom
    // then lands on the clicked square.
    EXPECT_TRUE(fGame.mPlaceNextAtom(0, 0));
    EXPECT_FALSE(fGame.mAtomNeedsBondSet());
    EXPECT_EQ(fGame.mScore(), 30);
    EXPECT_EQ(mAt(3, 4), nullptr);
    EXPECT_EQ(mAt(4, 5), nullptr);
    ASSERT_NE(mAt(5, 4), nullptr);
    EXPECT_EQ(mAt(5, 4)->mNumBondsFilled(), 0u);
    ASSERT_NE(mAt(0, 0), nullptr);
    EXPECT_EQ(mTube(), 0u);
    EXPECT_EQ(fGame.mAtomsOnBoard().size(), 2u);
}

TEST_F(PlacementTest, MultipliersAndTheChainBonusScore)
{
    const AtomSpec timesThree = {kBonusMultiplierAtom, 2, 3};
    mArrange(kArcadeGame, kPlainLevel, {0, 1, 4}, {One, Two, timesThree, One, One, One});
    mDropAndPlace(0, 0);
    mDropAndPlace(1, 0);
    mDropAndPlace(2, 0);
    Calls().clear();
    StopAllSounds();
    mDropAndPlace(3, 0);
    EXPECT_EQ(fGame.mScore(), 120);
    EXPECT_EQ(fGame.mSizeOfLastMoleculeCompleted(), 4u);
    EXPECT_EQ(Calls(), (std::vector<CallbackType>{kSizeOfLastMoleculeCallback, kScoreCallback,
                                                  kMoleculesCompletedCallback, kScoreCallback,
                                                  kSizeOfLastMoleculeCallback}));
    EXPECT_EQ(PlayingSounds(), (std::set<long>{kNewAtomSound, kMoleculeCompletedSound}));

    mDropAndPlace(0, 2);
    mDropAndPlace(1, 2);
    EXPECT_EQ(fGame.mScore(), 120 + 20 + 100);
    EXPECT_EQ(fGame.mLongestChain(), 2u);
    EXPECT_EQ(fGame.mNumMoleculesCompleted(), 2u);
    EXPECT_EQ(fGame.mLargestMolecule(), 4u);
    EXPECT_EQ(fGame.mMoleculesCompleted(), 2u);
    EXPECT_TRUE(fGame.mAtomsOnBoard().empty());
}

TEST_F(PlacementTest, TheChainGrowsWithEachMoleculeAndEndsWithAFullAtomInAnOpenGroup)
{
    mArrange(kArcadeGame, "speed 100000\ngoal 100\nmin_size 3\n", kOneTwoTable,
             {One, One, Two, One, One, One, One, One});
    // A molecule smaller than the minimum: its points, the too-small sound,
    // no goal count, and a longer chain.
    mDropAndPlace(0, 0);
    StopAllSounds();
    mDropAndPlace(1, 0);
    EXPECT_EQ(fGame.mScore(), 20);
    EXPECT_EQ(fGame.mMoleculesCompleted(), 0u);
    EXPECT_EQ(fGame.mNumMoleculesCompleted(), 1u);
    EXPECT_EQ(PlayingSounds(), (std::set<long>{kNewAtomSound, kMoleculeTooSmallSound}));

    // An atom left with a free bond keeps the chain: the next molecule earns 100.
    mDropAndPlace(5, 5);
    mDropAndPlace(0, 2);
    mDropAndPlace(1, 2);
    EXPECT_EQ(fGame.mScore(), 20 + 20 + 100);
    EXPECT_EQ(fGame.mLongestChain(), 2u);

    // A full atom whose group stays open ends the chain, with its placement sound.
    StopAllSounds();
    mDropAndPlace(6, 5);
    EXPECT_EQ(PlayingSounds(), (std::set<long>{kNewAtomSound, kAtomPlacedSound}));
    mDropAndPlace(0, 4);
    mDropAndPlace(1, 4);
    EXPECT_EQ(fGame.mScore(), 140 + 20);
}

TEST_F(PlacementTest, WallsBlocksAndFullNeighboursAreNeverCandidates)
{
    mArrange(kArcadeGame, std::string(kPlainLevel) + "wall 4 4 4 5\nblock 3 4\n", kOneTwoTable,
             {Two, Two, One, One});
    mDropAndPlace(4, 5);
    mDropAndPlace(6, 4);
    mDropAndPlace(5, 4);
    ASSERT_TRUE(mAt(5, 4)->mAllBondsFilled());
    mDropAndPlace(4, 4);

    EXPECT_FALSE(fGame.mAtomNeedsBondSet());
    EXPECT_EQ(mAt(4, 4)->mNumBondsFilled(), 0u);
    EXPECT_EQ(fGame.mCurrentAtomBonds().size(), 1u);
    EXPECT_FALSE(fGame.mAtomsCanBond(tPoint(4, 4), tPoint(4, 5)));
    EXPECT_FALSE(fGame.mAtomsCanBond(tPoint(4, 5), tPoint(4, 4)));
    EXPECT_TRUE(fGame.mAtomsCanBond(tPoint(4, 4), tPoint(5, 4)));
}

TEST_F(PlacementTest, MorphAtomsTakeTheBondsTheyMake)
{
    const AtomSpec morph = {kMorphAtom, 4, 0};
    mArrange(kArcadeGame, kPlainLevel, {0, 12}, {One, One, morph, morph});
    mDropAndPlace(3, 4);
    mDropAndPlace(5, 4);
    StopAllSounds();
    mDropAndPlace(4, 4);
    EXPECT_EQ(fGame.mScore(), 30);
    EXPECT_EQ(PlayingSounds(),
              (std::set<long>{kNewAtomSound, kMorphAtomPlacedSound, kMoleculeCompletedSound}));

    StopAllSounds();
    mDropAndPlace(0, 0);
    tAtom* alone = mAt(0, 0);
    EXPECT_EQ(alone->mType(), kNormalAtom);
    EXPECT_EQ(alone->mNumBonds(), 1u);
    EXPECT_EQ(PlayingSounds(),
              (std::set<long>{kNewAtomSound, kMorphAtomPlacedSound, kAtomPlacedSound}));
}

TEST_F(PlacementTest, ClearMoleculeAtomsRemoveTheirWholeGroupWithoutScore)
{
    const AtomSpec clearer = {kClearMoleculeAtom, 4, 0};
    mArrange(kArcadeGame, kPlainLevel, {1, 7}, {Two, Two, clearer, clearer});
    mDropAndPlace(0, 0);
    mDropAndPlace(1, 0);
    StopAllSounds();
    // Next to a group that still has a free bond: the whole group goes.
    mDropAndPlace(2, 0);
    EXPECT_TRUE(fGame.mAtomsOnBoard().empty());
    EXPECT_TRUE(fGame.mCurrentAtomBonds().empty());
    EXPECT_EQ(fGame.mScore(), 0);
    EXPECT_EQ(fGame.mNumMoleculesCompleted(), 0u);
    EXPECT_EQ(PlayingSounds(), (std::set<long>{kNewAtomSound, kAtomClearMoleculeSound}));

    StopAllSounds();
    mDropAndPlace(5, 5);
    EXPECT_TRUE(fGame.mAtomsOnBoard().empty());
    EXPECT_EQ(PlayingSounds(), (std::set<long>{kNewAtomSound, kAtomClearMoleculeSound}));
}

TEST_F(PlacementTest, AClearBoardMoleculeEmptiesBoardBlocksAndTube)
{
    const AtomSpec clearBoard = {kClearBoardAtom, 1, 0};
    mArrange(kArcadeGame, std::string(kPlainLevel) + "block 7 7\n", {0, 11},
             {clearBoard, One, One, One, One});
    mDropAndPlace(0, 0);
    mDropAndPlace(8, 8);
    mDrop(3);
    StopAllSounds();
    fGame.mPlaceNextAtom(1, 0);
    EXPECT_TRUE(fGame.mAtomsOnBoard().empty());
    EXPECT_EQ(mTube(), 0u);
    EXPECT_EQ(fGame.mScore(), 0);
    EXPECT_EQ(fGame.mMoleculesCompleted(), 0u);
    EXPECT_EQ(PlayingSounds(), (std::set<long>{kBoardClearedSound}));
}

TEST_F(PlacementTest, APauseNewAtomsMoleculeHoldsTimedDropsForFourSeconds)
{
    const AtomSpec pause = {kPauseNewAtomsAtom, 1, 0};
    mArrange(kArcadeGame, "speed 500\ngoal 100\nmin_size 2\n", {0, 10}, {pause, One});
    mDropAndPlace(0, 0);
    mDropAndPlace(1, 0);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kNextAtomOnHoldSound));

    // The forced drop ignores the hold.
    ManualClock::mAdvance(2000);
    fGame.mUpdateGame(false);
    EXPECT_EQ(mTube(), 0u);
    mDrop(1);
    EXPECT_EQ(mTube(), 1u);

    ManualClock::mAdvance(2000);
    fGame.mUpdateGame(false);
    EXPECT_EQ(mTube(), 1u);
    EXPECT_TRUE(gSoundPlayer.mIsPlaying(kNextAtomOnHoldSound));
    ManualClock::mAdvance(1);
    fGame.mUpdateGame(false);
    EXPECT_EQ(mTube(), 2u);
    EXPECT_FALSE(gSoundPlayer.mIsPlaying(kNextAtomOnHoldSound));
}

TEST_F(PlacementTest, TheMoleculeThatMeetsASurvivalGoalStartsTheNextLevelInsideTheClick)
{
    mLevels(kSurvivalGame,
            {{"s1.txt", "speed 100000\ngoal 2\nmin_size 2\nfreq 1_bond 1\n"},
             {"s2.txt", "name Second\nspeed 100000\ngoal 5\nblock 9 8\nfreq 1_bond 1\n"}});
    mStart(kSurvivalGame);
    mDropAndPlace(0, 0);
    mDropAndPlace(1, 0);
    mDropAndPlace(5, 5);
    mDrop(2);
    Calls().clear();
    StopAllSounds();
    fGame.mPlaceNextAtom(6, 5);

    EXPECT_EQ(fGame.mCurrentLevel(), 2u);
    EXPECT_STREQ(fGame.mCurrentLevelName(), "Second");
    ASSERT_NE(mAt(9, 8), nullptr);
    EXPECT_EQ(mAt(9, 8)->mType(), kBlockAtom);
    EXPECT_EQ(fGame.mMoleculesCompleted(), 0u);
    // No chain bonus: the new level reset the chain before it was added.
    EXPECT_EQ(fGame.mScore(), 40);
    EXPECT_EQ(fGame.mLongestChain(), 1u);
    EXPECT_EQ(mTube(), 1u);
    EXPECT_EQ(Calls(), (std::vector<CallbackType>{kSizeOfLastMoleculeCallback, kScoreCallback,
                                                  kMoleculesCompletedCallback, kLevelCallback,
                                                  kMoleculesCompletedCallback, kScoreCallback,
                                                  kSizeOfLastMoleculeCallback}));
    EXPECT_TRUE(PlayingSounds().count(kCompletedSurvivalLevelSound));

    // The chain is 1: the next molecule earns 100.
    mDropAndPlace(6, 6);
    mDropAndPlace(7, 6);
    EXPECT_EQ(fGame.mScore(), 40 + 20 + 100);
}

// An arcade level that completes when a choice is settled by a click
// elsewhere; the click's own placement then starts a new choice. The next
// level must begin with no choice left over from the cleared board.
TEST_F(PlacementTest, ANewArcadeLevelLeavesNoChoiceFromTheClearedBoard)
{
    mArrange(kArcadeGame, "speed 100000\ngoal 1\nmin_size 2\n", kOneTwoTable,
             {One, One, One, One, Two, One});
    mDropAndPlace(6, 5);
    mDropAndPlace(4, 5);
    mDropAndPlace(3, 4);
    mDropAndPlace(5, 4);
    mDropAndPlace(4, 4);
    ASSERT_TRUE(fGame.mAtomNeedsBondSet());
    mDrop(1);
    Calls().clear();

    fGame.mPlaceNextAtom(5, 5);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), kArcadeLevelCompletedCallback),
              Calls().end());
    EXPECT_TRUE(fGame.mAtomNeedsBondSet());

    fGame.mAdvanceCurrentLevel();
    EXPECT_FALSE(fGame.mAtomNeedsBondSet());
    EXPECT_TRUE(fGame.mCurrentAtomBonds().empty());
    ManualClock::mAdvance(1001);
    EXPECT_TRUE(fGame.mUpdateGame(false));
    EXPECT_TRUE(fGame.mPlaceNextAtom(0, 0));
    EXPECT_TRUE(fGame.mCurrentAtomBonds().empty());
}

TEST(PlacementDeathTest, SquaresOffTheBoardAreRefused)
{
    tQuorvGame game;
    const char* message =
        "failed assertion `x > -1 && y > -1 && x < BOARD_WIDTH && y < BOARD_HEIGHT'";
    EXPECT_DEATH(game.mPlaceNextAtom(-1, 0), message);
    EXPECT_DEATH(game.mPlaceNextAtom(0, 9), message);
    EXPECT_DEATH(game.mPlaceNextAtom(10, 0), message);
}
