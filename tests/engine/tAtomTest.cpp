/*
 * Tests how atoms take their kind and bond count from the shared default frequency table, a level
 * table and the shared generator, and how the frequency file fills that table. They also cover
 * bond bookkeeping on both atoms, blocks and walls, and the asserts on bond counts. The default
 * table is static state that every atom reads, so the fixture clears it around each test. Tests
 * that draw seed the generator first, and their expectations hold only for that seed and table.
 */
#include "TempFolder.h"
#include "tAtom.h"
#include "tAtomBond.h"
#include "tBlock.h"
#include "tRandomNumberGenerator.h"
#include "tWall.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AtomTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps a table set by one test from reaching the next, including tests
    // that never call SetUp.
    void SetUp() override { tAtom::mDefaultAtomFrequencies().clear(); }
    void TearDown() override { tAtom::mDefaultAtomFrequencies().clear(); }

    // Writes `text` to a file and loads it into the default table.
    void LoadDefaults(const std::string& text)
    {
        tAtom::mLoadDefaultAtomFrequency(fFolder.mWrite("DefaultAtomFrequency.txt", text).c_str());
    }

    TempFolder fFolder;
};

}

// The expected kinds follow from seed 0 and this four-entry table: the first three draws give a
// bonus atom with multiplier 3, a 1-bond normal atom and a 2-bond heavy atom. Changing the seed or
// the table changes all three expectations. A new atom sits at (-1, -1) until it is placed.
TEST_F(AtomTest, WorkedExampleOfTheDrawOrder)
{
    tAtom::mDefaultAtomFrequencies() = {kOneBondAtom, kOneBondAtom, kTwoBondAtom, kSpecialAtom};
    theRNG.mInit(0);
    const std::vector<long> noLevelTable;

    tAtom bonus(noLevelTable);
    EXPECT_EQ(bonus.mType(), kBonusMultiplierAtom);
    EXPECT_EQ(bonus.mNumBonds(), 3u);
    EXPECT_EQ(bonus.mBonusMultiplier(), 3);
    EXPECT_EQ(bonus.mGetLocation(), tPoint(-1, -1));

    tAtom normal(noLevelTable);
    EXPECT_EQ(normal.mType(), kNormalAtom);
    EXPECT_EQ(normal.mNumBonds(), 1u);
    EXPECT_EQ(normal.mBonusMultiplier(), 1);

    tAtom heavy(noLevelTable);
    EXPECT_EQ(heavy.mType(), kHeavyAtom);
    EXPECT_EQ(heavy.mNumBonds(), 2u);
}

// The level table holds one kind, so each atom must be that kind. With only 3-bond in the default
// table, bond counts are expected to be 3, except 4 for clear-molecule and morph. The bonus
// multiplier is only range-checked, since it is drawn.
TEST_F(AtomTest, LevelTableKindsDrawBondsFromTheDefaultTable)
{
    tAtom::mDefaultAtomFrequencies() = {kThreeBondAtom};
    theRNG.mInit(99);
    for (long kind :
         {kBonusMultiplierAtom, kClearMoleculeAtom, kMorphAtom, kHeavyAtom, kSpeedUpAtom}) {
        tAtom atom(std::vector<long>{kind});
        EXPECT_EQ(atom.mType(), kind);
        if (kind == kClearMoleculeAtom || kind == kMorphAtom)
            EXPECT_EQ(atom.mNumBonds(), 4u);
        else if (kind == kBonusMultiplierAtom) {
            EXPECT_GE(atom.mBonusMultiplier(), 2);
            EXPECT_LE(atom.mBonusMultiplier(), 4);
        } else
            EXPECT_EQ(atom.mNumBonds(), 3u) << "kind " << kind;
    }
}

TEST_F(AtomTest, TablesThatCannotServeStillMakeAtoms)
{
    // Nothing loaded at all, and a special kind with no normal kind to take
    // bond counts from: both must end, with a normal bond count.
    theRNG.mInit(5);
    // An empty level table and an empty default table must still give a normal atom.
    tAtom fromNothing(std::vector<long>{});
    EXPECT_EQ(fromNothing.mType(), kNormalAtom);
    EXPECT_GE(fromNothing.mNumBonds(), 1u);
    EXPECT_LE(fromNothing.mNumBonds(), 4u);

    // The default table here holds only special kinds, so no normal bond count can be drawn from
    // it; 50 draws check that the atoms still end up with 1 to 4 bonds.
    tAtom::mDefaultAtomFrequencies() = {kSpecialAtom, kMorphAtom};
    for (int i = 0; i < 50; ++i) {
        tAtom special(std::vector<long>{});
        EXPECT_GE(special.mNumBonds(), 1u);
        EXPECT_LE(special.mNumBonds(), 4u);
    }
}

TEST_F(AtomTest, ReadingTheFrequencyFile)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<long> table;
    } cases[] = {
        {"counts in order", "1_bond 2\n4_bond 1\nmorph 1\n", {0, 0, 3, 12}},
        {"prefix keywords",
         "special_atoms 1\nextra_special_atom 1\nclear_board_x 1\n",
         {9, 13, 11}},
        {"no number, zero, unknown, indented", "1_bond\n2_bond 0\nbonds 3\n 3_bond 2\n", {}},
        {"last line without line feed", "2_bond 1\n3_bond 2", {1, 2, 2}},
        {"negative and huge counts ignored", "1_bond -4\n2_bond 2000000000\n3_bond 1\n", {2}},
        // A line longer than the buffer comes in pieces; the second piece
        // starts with a keyword of its own.
        {"long line in pieces", "1_bond 1" + std::string(247, ' ') + "4_bond 2\n", {0, 3, 3}},
    };
    for (const auto& c : cases) {
        tAtom::mDefaultAtomFrequencies().clear();
        LoadDefaults(c.text);
        EXPECT_EQ(tAtom::mDefaultAtomFrequencies(), c.table) << c.name;
    }

    // A second file appends; a missing one keeps the table and says so.
    tAtom::mDefaultAtomFrequencies() = {1};
    LoadDefaults("1_bond 1\n");
    testing::internal::CaptureStderr();
    tAtom::mLoadDefaultAtomFrequency("/nonexistent/DefaultAtomFrequency.txt");
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "Error: Could not open atom frequency data file: /nonexistent/DefaultAtomFrequency.txt.\n");
    EXPECT_EQ(tAtom::mDefaultAtomFrequencies(), (std::vector<long>{1, 0}));
}

TEST_F(AtomTest, BondsAreRecordedAndRemovedOnBothSides)
{
    tAtom::mDefaultAtomFrequencies() = {kFourBondAtom};
    tAtom a(std::vector<long>{}), b(std::vector<long>{}), c(std::vector<long>{});
    // Connecting from a alone must record the bond on both atoms, as b's list shows.
    a.mConnectToNeighbor(&b);
    a.mConnectToNeighbor(&c);
    EXPECT_EQ(a.mNumBondsFilled(), 2u);
    EXPECT_EQ(a.mNumBondsLeft(), 2u);
    EXPECT_EQ(b.mGetConnectedAtoms().front(), &a);

    a.mDisconnectFromNeighbors();
    EXPECT_EQ(a.mNumBondsFilled(), 0u);
    EXPECT_EQ(b.mNumBondsFilled(), 0u);
    EXPECT_EQ(c.mNumBondsFilled(), 0u);
    // A second disconnect with no bonds left must change nothing.
    a.mDisconnectFromNeighbors(); // nothing to do

    a.mSetNumBonds(1);
    EXPECT_EQ(a.mType(), kNormalAtom);
    EXPECT_FALSE(a.mAllBondsFilled());
}

TEST_F(AtomTest, BlocksAndWalls)
{
    tBlock block(3, 4);
    EXPECT_EQ(block.mType(), kBlockAtom);
    EXPECT_EQ(block.mGetLocation(), tPoint(3, 4));
    EXPECT_TRUE(block.mAllBondsFilled());
    EXPECT_EQ(block.mNumBondsLeft(), 0u);

    // The wall lies between (1, 2) and (1, 3): only those two end squares match, not a mirrored or
    // further square.
    const tWall wall(1, 2, 1, 3);
    EXPECT_TRUE(wall.mMatchesPoint(tPoint(1, 2)));
    EXPECT_TRUE(wall.mMatchesPoint(tPoint(1, 3)));
    EXPECT_FALSE(wall.mMatchesPoint(tPoint(2, 1)));
    EXPECT_FALSE(wall.mMatchesPoint(tPoint(1, 4)));

    tPoint p(2, 5);
    EXPECT_EQ(p + tPoint(-1, 0), tPoint(1, 5));
}

TEST(AtomDeathTest, BondCountsOutOfRangeStopTheProgram)
{
    // The threadsafe style re-runs the test binary for each death check. The expected messages
    // show that bond counts must stay between 1 and MAX_NUMBER_BONDS.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tAtom::mDefaultAtomFrequencies() = {kOneBondAtom};
    tAtom atom(std::vector<long>{});
    EXPECT_DEATH(atom.mSetNumBonds(5), "failed assertion `bonds < MAX_NUMBER_BONDS \\+ 1'");
    EXPECT_DEATH(atom.mSetNumBonds(0), "failed assertion `bonds > 0'");
}
