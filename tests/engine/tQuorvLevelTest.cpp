/*
 * Tests how tQuorvLevel reads a level file into a name, speed, goal, minimum size, walls, blocks
 * and an atom frequency table, falling back on defaults held in static state shared by every
 * level. Each test starts from a known defaults file and default frequency table, so a value the
 * level file leaves out shows as 7, 3, 1500 or {0, 0, 1, 9}. ReadingRules drives a table of cases
 * through one constructor call each and compares every accessor. The other tests cover missing
 * files and null paths, when defaults are taken, the selector argument, the table's size bound,
 * and walls repeated over about fifteen megabytes of text.
 */
#include "TempFolder.h"
#include "tAtom.h"
#include "tQuorvLevel.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <utility>
#include <vector>

namespace {

using tSquares = std::vector<std::pair<int, int>>;
using tWalls = std::vector<std::vector<int>>;

// The defaults every fixture starts from, so that a number left out of a
// level file is told apart from one read.
const char* const kDefaultsFile = "goal 7\nmin_size 3\nspeed 1500\n";
// Each "freq defaults" line appends this whole table once: after "freq 4_bond 1" gives {3}, two
// such lines give {3, 0, 0, 1, 9, 0, 0, 1, 9}.
const std::vector<long> kDefaultTable = {0, 0, 1, 9};

// Every test writes its files into a fresh temporary folder, so cases that reuse a file name never
// see each other's contents.
class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The defaults are static and some tests load others, so they are reloaded before every
        // test. The string from mWrite lives until the end of the full expression, long enough for
        // c_str() to be read by the call.
        tQuorvLevel::mLoadLevelDefaults(fFolder.mWrite("defaults.txt", kDefaultsFile).c_str());
        // mDefaultAtomFrequencies() returns a reference, so this assignment replaces the table
        // every level reads.
        tAtom::mDefaultAtomFrequencies() = kDefaultTable;
    }

    TempFolder fFolder;
};

// Turns points into plain pairs in list order, so EXPECT_EQ can compare them and print them on
// failure.
tSquares SquaresOf(const std::list<tPoint>& points)
{
    tSquares squares;
    for (const tPoint& p : points)
        squares.emplace_back(p.fX, p.fY);
    return squares;
}

// Flattens each wall to {first x, first y, second x, second y}, keeping list order so the order of
// kept walls is checked too.
tWalls WallsOf(const std::list<tWall>& walls)
{
    tWalls result;
    for (const tWall& w : walls)
        result.push_back({w.fFirst.fX, w.fFirst.fY, w.fSecond.fX, w.fSecond.fY});
    return result;
}

// One file's contents and every value expected back; fTable is the expected mAtomFrequency(),
// empty when no freq line adds anything.
struct tReadingCase {
    const char* fWhat;
    std::string fContents;
    std::string fName;
    long fSpeed;
    long fGoal;
    long fMinSize;
    tWalls fWalls;
    tSquares fBlocks;
    std::vector<long> fTable;
};

// Long lines arrive in 255-character pieces: the piece after a long name
// line is read as a line of its own.
const std::string kLongName(250, 'n');

// clang-format off
const tReadingCase kReadingCases[] = {
    {"only comments: defaults and no name",
     "# a level\n#name Hidden\n#goal 3\n", "", 1500, 7, 3, {}, {}, {}},
    {"numbers, later lines overwrite, walls and blocks in file order",
     "name Two Rooms\nspeed 2500\ngoal 4\nmin_size 5\ngoal 6\n"
     "wall 4 0 5 0\nblock 2 3\nwall 4 1 5 1\nblock 7 7\n",
     "Two Rooms", 2500, 6, 5, {{4, 0, 5, 0}, {4, 1, 5, 1}}, {{2, 3}, {7, 7}}, {}},
    {"wall lines: commented, indented, prefix word, three numbers",
     "#wall 1 2 1 3\n wall 1 2 1 3\nwalls 1 2 1 3\nwall 1 2 1\n",
     "", 1500, 7, 3, {{1, 2, 1, 3}}, {}, {}},
    {"block lines: one number is not enough, any word before the numbers",
     "block 3\nblocks 4 5\n", "", 1500, 7, 3, {}, {{4, 5}}, {}},
    {"the character after name is skipped whatever it is",
     "name  Deep Water\n", " Deep Water", 1500, 7, 3, {}, {}, {}},
    {"name with nothing after it, then a name on a last line without a line feed",
     "name\nname:Last", "Last", 1500, 7, 3, {}, {}, {}},
    {"name keyword alone on the last line",
     "name Early\nname", "", 1500, 7, 3, {}, {}, {}},
    {"a number on a last line without a line feed is read once",
     "goal 9", "", 1500, 9, 3, {}, {}, {}},
    {"a long line comes in pieces",
     "name " + kLongName + "goal 42\n", kLongName, 1500, 42, 3, {}, {}, {}},
    {"freq text starts right after the one separating character",
     "freq  2_bond 10\nfreq 2_bond 3\nfreq\nfreq 4_bond\n", "", 1500, 7, 3, {}, {}, {1, 1, 1}},
    {"freq keywords are prefixes tried in order",
     "freq special_atoms 2\nfreq special_atom 2\nfreq extra_special_atom 1\n"
     "freq bonus_mult 1\nfreq heavy 1\nfreq mystery 1\nfreq clear_mol 1\nfreq speeds_up 1\n"
     "freq pause_new_atoms 1\nfreq clear_board 1\nfreq morph 1\nfreq 1_bond 1\nfreq 3_bond 1\n",
     "", 1500, 7, 3, {}, {}, {9, 9, 13, 4, 5, 6, 7, 8, 10, 11, 12, 0, 2}},
    {"defaults appends the default table once, whatever number follows",
     "freq 4_bond 1\nfreq defaults\nfreq defaults 3\n", "", 1500, 7, 3, {}, {},
     {3, 0, 0, 1, 9, 0, 0, 1, 9}},
    {"a wall named again, either way round, is kept once where first named",
     "wall 4 0 5 0\nwall 1 1 1 2\nwall 5 0 4 0\nwall 0 0 5 5\nwall 4 0 5 0\nwall 1 2 1 1\n"
     "wall 5 5 0 0\n",
     "", 1500, 7, 3, {{4, 0, 5, 0}, {1, 1, 1, 2}, {0, 0, 5, 5}}, {}, {}},
    {"values off the board or below one reach the engine unchanged",
     "speed -10\ngoal 0\nmin_size -2\nblock 12 -3\nwall 0 0 5 5\n",
     "", -10, 0, -2, {{0, 0, 5, 5}}, {{12, -3}}, {}},
    {"negative and zero counts add nothing",
     "freq 1_bond -5\nfreq 2_bond 0\nfreq 3_bond 1\n", "", 1500, 7, 3, {}, {}, {2}},
    {"unknown and misplaced keywords are ignored",
     "Name Upper\n goal 5\nspeedy\nlevel 3\n\n", "", 1500, 7, 3, {}, {}, {}},
};
// clang-format on

TEST_F(LevelFiles, ReadingRules)
{
    // Every case overwrites the same level.txt before a new level reads it, so no state carries
    // over through the file.
    for (const tReadingCase& c : kReadingCases) {
        // Names the failing case in gtest's output, since every case runs inside this one test.
        SCOPED_TRACE(c.fWhat);
        tQuorvLevel level(fFolder.mWrite("level.txt", c.fContents).c_str());
        EXPECT_EQ(level.mName(), c.fName);
        EXPECT_EQ(level.mSpeed(), c.fSpeed);
        EXPECT_EQ(level.mGoal(), c.fGoal);
        EXPECT_EQ(level.mMinSize(), c.fMinSize);
        EXPECT_EQ(WallsOf(level.mWalls()), c.fWalls);
        EXPECT_EQ(SquaresOf(level.mBlocks()), c.fBlocks);
        EXPECT_EQ(level.mAtomFrequency(), c.fTable);
    }
}

TEST_F(LevelFiles, MissingFileIsReportedAndPlaysWithDefaults)
{
    const std::string missing = fFolder.mPath("nowhere.txt");
    testing::internal::CaptureStderr();
    tQuorvLevel level(missing.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Could not open level data file: " + missing + ".\n");
    EXPECT_EQ(level.mName(), "");
    EXPECT_EQ(level.mSpeed(), 1500);
    EXPECT_EQ(level.mGoal(), 7);
    EXPECT_EQ(level.mMinSize(), 3);
    // A missing file leaves the table empty; the default table is only appended when a freq
    // defaults line asks for it.
    EXPECT_TRUE(level.mAtomFrequency().empty());

    testing::internal::CaptureStderr();
    // A null path reads no file and reports nothing, yet still takes the defaults.
    tQuorvLevel unnamed(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(unnamed.mGoal(), 7);
}

TEST_F(LevelFiles, DefaultsFileKeywordsLastLineWinsAndMissingFileKeepsValues)
{
    // Later lines win for goal (2, then 11); "#speed 1" and the indented " speed 5" are ignored,
    // leaving 900. A bare "min_size" is skipped, while "min_sizes 4" on an unterminated last line
    // sets 4.
    tQuorvLevel::mLoadLevelDefaults(
        fFolder
            .mWrite("d.txt",
                    "goal 2\n#speed 1\nspeed 900\nmin_size\ngoal 11\n speed 5\nmin_sizes 4")
            .c_str());
    tQuorvLevel level(nullptr);
    EXPECT_EQ(level.mGoal(), 11);
    EXPECT_EQ(level.mSpeed(), 900);
    EXPECT_EQ(level.mMinSize(), 4);

    const std::string missing = fFolder.mPath("none.txt");
    testing::internal::CaptureStderr();
    // A defaults file that cannot be opened is reported and leaves the earlier values in place, as
    // the goal of 11 below shows.
    tQuorvLevel::mLoadLevelDefaults(missing.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Could not open level defaults data file: " + missing + ".\n");
    EXPECT_EQ(tQuorvLevel(nullptr).mGoal(), 11);
}

TEST_F(LevelFiles, DefaultsAreCopiedWhenTheLevelIsMade)
{
    const std::string path = fFolder.mWrite("level.txt", "name Copy\n");
    // Built before the new defaults are loaded, so it keeps goal 7 while the level made after them
    // gets 20.
    tQuorvLevel before(path.c_str());
    tQuorvLevel::mLoadLevelDefaults(fFolder.mWrite("d.txt", "goal 20\n").c_str());
    tQuorvLevel after(path.c_str());
    EXPECT_EQ(before.mGoal(), 7);
    EXPECT_EQ(after.mGoal(), 20);
}

TEST_F(LevelFiles, AtomSpecifierAppendsOnlyForSelectorZero)
{
    tQuorvLevel level(nullptr);
    // Only selector 0 appends; "2_bond 4" then adds four entries of 1, the index that 2_bond
    // stands for.
    level.mLoadAtomSpecifier(1, "2_bond 4");
    EXPECT_TRUE(level.mAtomFrequency().empty());
    level.mLoadAtomSpecifier(0, "2_bond 4");
    EXPECT_EQ(level.mAtomFrequency(), std::vector<long>(4, 1));
}

TEST_F(LevelFiles, TableStopsGrowingAtItsBoundInsteadOfExhaustingMemory)
{
    const long half = tAtom::kMaxFrequencyTableSize / 2;
    // Two such lines fill the table to 2 * half, so the expected size means the 1_bond line, the
    // count of 2147483647 and the defaults line add nothing.
    const std::string line = "freq 2_bond " + std::to_string(half) + "\n";
    tQuorvLevel level(
        fFolder
            .mWrite("huge.txt",
                    line + line + "freq 1_bond 1\nfreq 3_bond 2147483647\nfreq defaults\n")
            .c_str());
    EXPECT_EQ(level.mAtomFrequency().size(), static_cast<size_t>(2 * half));
}

// A file of a million wall lines: every pair of neighbouring squares again
// and again, either way round, between walls that join no neighbours, each of
// those new. The level keeps each wall that can stop a bond once, in the place
// of its first line, and no more walls that stop nothing than the board has
// neighbour pairs; a wall first named on the last line is still kept.
TEST_F(LevelFiles, MillionsOfWallLinesKeepEachWallOnce)
{
    // A 10 by 9 board has 9 * 9 = 81 side-by-side pairs and 10 * 8 = 80 stacked ones, 161 in all.
    tWalls neighbours;
    for (int x = 0; x < 10; ++x) {
        for (int y = 0; y < 9; ++y) {
            if (x + 1 < 10)
                neighbours.push_back({x, y, x + 1, y});
            if (y + 1 < 9)
                neighbours.push_back({x, y, x, y + 1});
        }
    }
    ASSERT_EQ(neighbours.size(), 161u);
    // The last pair pushed is {9, 7, 9, 8}; it is held back and written only once, reversed, as
    // the file's final line.
    const std::vector<int> lastOne = neighbours.back();
    neighbours.pop_back();

    auto reversed = [](const std::vector<int>& w) {
        return std::vector<int>{w[2], w[3], w[0], w[1]};
    };
    // Far apart: the first square lies in columns -3 to 3, the second in column 9.
    auto apart = [](int n) { return std::vector<int>{n % 7 - 3, n / 7, 9, n % 5}; };
    std::string text;
    auto write = [&text](const std::vector<int>& w) {
        text += "wall " + std::to_string(w[0]) + " " + std::to_string(w[1]) + " "
                + std::to_string(w[2]) + " " + std::to_string(w[3]) + "\n";
    };

    tWalls expected;
    int farWalls = 0;
    // Each round writes 160 neighbour walls, each followed by a far wall. Only round 0 adds to the
    // expected list, since later rounds repeat its neighbour walls.
    for (int round = 0; text.size() < 15000000; ++round) {
        for (const std::vector<int>& wall : neighbours) {
            // Odd rounds name each pair the other way round, which must still count as the same
            // wall.
            write(round % 2 == 0 ? wall : reversed(wall));
            write(apart(farWalls));
            if (round == 0)
                expected.insert(expected.end(), {wall, apart(farWalls)});
            ++farWalls;
        }
    }
    write(reversed(lastOne));
    // The first round brought 160 walls apart; the bound lets the next one in.
    expected.push_back(apart(160));
    // Kept as written, {9, 8, 9, 7}, and last, because this line is the first to name it.
    expected.push_back(reversed(lastOne));

    tQuorvLevel level(fFolder.mWrite("walls.txt", text).c_str());
    EXPECT_EQ(WallsOf(level.mWalls()), expected);
}

} // namespace
