/*
 * Exercises the level data from three sides: the shipped levels, files rebuilt by the level
 * writer, and the faults the checker reports on small hand-made folders. The LevelData fixture
 * writes working default files and two level lists into a fresh temporary folder, then runs a
 * checker over it and returns its problem lines. Joined turns those lines into one string, so one
 * search can find a message and a failure can print every problem. The board-drawing test drives
 * the writer's text parser on its own, without any folder.
 */
#include "TempFolder.h"
#include "WholeFile.h"
#include "tLevelChecker.h"
#include "tLevelWriter.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Ends every line with a newline, the last one too, so an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class LevelData : public ::testing::Test {
protected:
    // Checks a folder of working defaults with the given lists and level files.
    std::vector<std::string> mCheck(const std::string& arcade, const std::string& survival,
                                    const std::vector<std::pair<std::string, std::string>>& levels)
    {
        // With these defaults a level holding only a name passes, so each fault below is the only
        // problem in its level.
        fFolder.mWrite("DefaultAtomFrequency.txt", "1_bond 4\n2_bond 4\n3_bond 2\n");
        fFolder.mWrite("DefaultLevelData.txt", "goal 5\nmin_size 3\nspeed 2000\n");
        fFolder.mWrite("arcade_levels.txt", arcade);
        fFolder.mWrite("survival_levels.txt", survival);
        // Level files are written after the four shared files, so a case could replace one of them
        // by using the same name.
        for (const auto& [name, contents] : levels)
            fFolder.mWrite(name, contents);
        tLevelChecker checker(fFolder.mPath());
        checker.mCheckAll();
        return checker.mProblems();
    }

    TempFolder fFolder;
};

// The problems are printed on failure, so a broken shipped level is named in the test output.
TEST(ShippedLevels, EveryListedLevelIsFitToPlay)
{
    tLevelChecker checker(QUORV_RESOURCES_DIR);
    checker.mCheckAll();
    EXPECT_TRUE(checker.mProblems().empty()) << Joined(checker.mProblems());
}

// Within each list speed never slackens, goal and minimum size never fall,
// and no level brings in more than one kind of atom the player has not met.
TEST(ShippedLevels, CurveRisesAndSpecialAtomsArriveOneAtATime)
{
    const std::string folder = std::string(QUORV_RESOURCES_DIR) + "/";
    tLevelChecker loadsTheDefaults(folder);
    for (const char* list : {"arcade_levels.txt", "survival_levels.txt"}) {
        std::vector<std::string> entries;
        ASSERT_TRUE(theGame.mLoadLevelData((folder + list).c_str(), entries, folder.c_str()));
        std::set<long> met = {kNormalAtom};
        // Speed starts at the largest value and goal and size at zero, so the first level of each
        // list always passes these comparisons.
        long speed = LONG_MAX, goal = 0, minSize = 0;
        for (const std::string& entry : entries) {
            SCOPED_TRACE(entry);
            tQuorvLevel level(entry.c_str());
            EXPECT_LE(level.mSpeed(), speed);
            EXPECT_GE(level.mGoal(), goal);
            EXPECT_GE(level.mMinSize(), minSize);
            speed = level.mSpeed();
            goal = level.mGoal();
            minSize = level.mMinSize();

            std::set<long> types;
            for (long kind : level.mAtomFrequency()) {
                // A special or extra-special entry can produce any kind in its group, so it counts
                // as meeting all of them at once.
                if (kind == kSpecialAtom)
                    types.insert({kBonusMultiplierAtom, kHeavyAtom, kMysteryAtom,
                                  kClearMoleculeAtom, kSpeedUpAtom});
                else if (kind == kExtraSpecialAtom)
                    types.insert({kPauseNewAtomsAtom, kClearBoardAtom, kMorphAtom});
                else
                    types.insert(kind <= kFourBondAtom ? static_cast<long>(kNormalAtom) : kind);
            }
            // Both sets are sorted, as set_difference needs, so fresh holds exactly the kinds this
            // level introduces.
            std::vector<long> fresh;
            std::set_difference(types.begin(), types.end(), met.begin(), met.end(),
                                std::back_inserter(fresh));
            EXPECT_LE(fresh.size(), 1u);
            // Kinds are added only after the check, so each one counts as new only in the first
            // level that uses it.
            met.insert(types.begin(), types.end());
        }
    }
}

TEST_F(LevelData, WritingTheDesignsAgainReproducesTheShippedFiles)
{
    // The rebuilt files must match the shipped ones byte for byte.
    ASSERT_TRUE(tLevelWriter::mWriteAll(fFolder.mPath()));
    for (const std::string& name : tLevelWriter::mFileNames()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadWholeFile(fFolder.mPath(name)),
                  ReadWholeFile(fs::path(QUORV_RESOURCES_DIR) / name));
    }
}

struct tFaultCase {
    const char* fLevel;   // the one arcade level's lines after its name
    const char* fProblem; // what the checker must say about it
};

// In the last case, walls between columns 3 and 4 and between columns 6 and 7 on all nine rows
// split the board into 4×9 = 36, 3×9 = 27 and 3×9 = 27 squares, so 36 is the largest area.
const tFaultCase kFaultCases[] = {
    {"block 10 3\n", "block (10, 3) is off the board"},
    {"block 4 -1\n", "block (4, -1) is off the board"},
    {"block 4 4\nblock 4 4\n", "block (4, 4) lands on another block"},
    {"wall 9 0 10 0\n", "wall (9, 0)-(10, 0) is off the board"},
    {"wall 0 0 2 0\n", "wall (0, 0)-(2, 0) lies between squares that are not neighbours"},
    {"wall 3 3 4 4\n", "lies between squares that are not neighbours"},
    {"goal 0\n", "goal 0 is not positive"},
    {"speed -5\n", "speed -5 is not positive"},
    {"speed 400\n", "speed 400 ms is faster than a player can keep up with"},
    {"min_size -1\n", "minimum size -1 is not positive"},
    {"freq heavy 3\nfreq morph 2\n", "its atom table has no normal kind"},
    {"freq 2_bond 5\nfreq 3_bond 1\n", "cannot build a molecule of 3 atoms"},
    {"freq 1_bond 5\n", "cannot build a molecule of 3 atoms"},
    {"wall 0 0 1 0\nwall 0 0 0 1\n", "square (0, 0) is walled off"},
    {"block 8 8\nblock 9 7\n", "square (9, 8) is walled off"},
    {"min_size 40\nwall 3 0 4 0\nwall 3 1 4 1\nwall 3 2 4 2\nwall 3 3 4 3\nwall 3 4 4 4\n"
     "wall 3 5 4 5\nwall 3 6 4 6\nwall 3 7 4 7\nwall 3 8 4 8\nwall 6 0 7 0\nwall 6 1 7 1\n"
     "wall 6 2 7 2\nwall 6 3 7 3\nwall 6 4 7 4\nwall 6 5 7 5\nwall 6 6 7 6\nwall 6 7 7 7\n"
     "wall 6 8 7 8\n",
     "no open area holds a molecule of 40 atoms (the largest has 36 squares)"},
};

TEST_F(LevelData, CheckerNamesEachFault)
{
    // The plain level passes, so each problem below comes from its one line.
    EXPECT_EQ(mCheck("plain.txt\n", "plain.txt\n", {{"plain.txt", "name Plain\n"}}),
              std::vector<std::string>());
    // Each fault level is the only arcade entry, with the plain level as the survival list, so any
    // problem comes from the fault line.
    for (const tFaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.fLevel);
        const std::string problems = Joined(mCheck(
            "bad.txt\n", "plain.txt\n",
            {{"bad.txt", std::string("name Bad\n") + c.fLevel}, {"plain.txt", "name Plain\n"}}));
        // A search for a substring is enough, because the other problem lines cannot hide the
        // expected one.
        EXPECT_NE(problems.find(c.fProblem), std::string::npos) << problems;
    }
}

TEST_F(LevelData, CheckerFollowsTheListsAndSurvivalBlocksThatStay)
{
    // The blank line in the arcade list becomes an entry with an empty name, which must be
    // reported as naming no file.
    const std::string problems = Joined(mCheck("a.txt\nmissing.txt\n\nb.txt\n", "s1.txt\ns2.txt\n",
                                               {{"a.txt", "name A\nblock 1 1\n"},
                                                {"b.txt", "block 1 1\n"},
                                                {"s1.txt", "name S1\nblock 5 5\n"},
                                                {"s2.txt", "name S2\nblock 5 5\nblock 8 0\n"}}));
    const std::string folder = fFolder.mPath() + "/";
    EXPECT_NE(problems.find(folder + "arcade_levels.txt: entry \"missing.txt\" names no file"),
              std::string::npos);
    EXPECT_NE(problems.find(folder + "arcade_levels.txt: entry \"\" names no file"),
              std::string::npos);
    EXPECT_NE(problems.find(folder + "b.txt: has no name"), std::string::npos);
    EXPECT_NE(problems.find(folder + "b.txt: has the same walls and blocks as " + folder + "a.txt"),
              std::string::npos);
    // Arcade boards start empty; a survival level's blocks land on the last one's.
    EXPECT_EQ(problems.find("b.txt: block (1, 1) lands"), std::string::npos);
    EXPECT_NE(problems.find(folder + "s2.txt: block (5, 5) lands on another block"),
              std::string::npos);
    // The block at (8, 0) lands on an empty square, so no problem may mention it.
    EXPECT_EQ(problems.find("(8, 0)"), std::string::npos);
}

TEST_F(LevelData, CheckerReportsMissingDataFiles)
{
    // The folder is empty; standard error is captured and thrown away to keep the test output
    // quiet.
    testing::internal::CaptureStderr();
    tLevelChecker checker(fFolder.mPath());
    checker.mCheckAll();
    testing::internal::GetCapturedStderr();
    const std::string problems = Joined(checker.mProblems());
    for (const char* name : {"DefaultAtomFrequency.txt: missing", "DefaultLevelData.txt: missing",
                             "arcade_levels.txt: missing", "survival_levels.txt: missing",
                             "DefaultAtomFrequency.txt: no normal kind"})
        EXPECT_NE(problems.find(name), std::string::npos) << name << "\n" << problems;
}

TEST(LevelBoardDrawings, BrokenDrawingsAreRefusedWithTheirPlace)
{
    // A drawing has 17 rows of 19 characters: even rows hold the 10 squares two characters apart,
    // with wall marks between them, and odd rows hold the walls between a square and the one below
    // it.
    std::vector<const char*> board(17, ". . . . . . . . . .");
    for (size_t row = 1; row < board.size(); row += 2)
        board[row] = "                   ";
    std::string error;
    const tLevelWriter::tBoardLayout empty = tLevelWriter::mReadBoard(board, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(empty.fWalls.empty() && empty.fBlocks.empty());

    // 'X' in column 1 makes (0, 0) a block, and '|' in column 4 is the wall between squares 1 and
    // 2. The '-' in the next row is the wall between (0, 0) and (0, 1).
    board[0] = "X .|. . . . . . . .";
    board[1] = "-                  ";
    const tLevelWriter::tBoardLayout drawn = tLevelWriter::mReadBoard(board, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(drawn.fBlocks, (std::vector<std::vector<int>>{{0, 0}}));
    EXPECT_EQ(drawn.fWalls, (std::vector<std::vector<int>>{{1, 0, 2, 0}, {0, 0, 0, 1}}));

    struct {
        size_t fRow;
        const char* fText;
        const char* fError;
    } broken[] = {
        {2, ". . . . o . . . . .", "row 3, column 9: 'o' where one of \".X\" belongs"},
        {2, ". . . . .-. . . . .", "row 3, column 10: '-' where one of \" |\" belongs"},
        {3, "  |                ", "row 4, column 3: '|' where one of \" -\" belongs"},
        {3, " -                 ", "row 4, column 2: '-' where one of \" \" belongs"},
        {4, ". . . . . . . . .", "row 5 has 17 characters, not 19"},
    };
    // Errors give rows and columns counted from 1: in row 3 the 'o' sits at index 8, so it is
    // reported as column 9.
    for (const auto& c : broken) {
        std::vector<const char*> bad = board;
        bad[c.fRow] = c.fText;
        tLevelWriter::mReadBoard(bad, error);
        EXPECT_EQ(error, c.fError);
    }
    // Removing the last row leaves 16 rows, so the row count is checked before any row's contents.
    board.pop_back();
    tLevelWriter::mReadBoard(board, error);
    EXPECT_EQ(error, "the drawing has 16 rows, not 17");
}

} // namespace
