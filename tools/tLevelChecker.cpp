/*
 * Checks a resources folder by loading its data through the game's own readers and collecting each
 * problem as "path: problem" text in fProblems. The constructor loads the default atom table and
 * level defaults, so it has to run before any check. mCheckAll checks the defaults and then walks
 * the arcade and survival lists. mCheckList loads each named level and passes it to mCheckLevel,
 * which runs the number, atom-table, wall, block, repeated-layout and open-area checks in turn.
 * Blocks and earlier layouts are shared across one list through containers passed by reference, so
 * survival levels see the blocks left by the levels before them.
 */
#include "tLevelChecker.h"

#include <algorithm>
#include <filesystem>

#include "tAtom.h"
#include "tBoardSize.h"
#include "tGameDataFiles.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"

namespace {

std::string SquareText(long x, long y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// A folder opens for reading too, and then reads as an empty level.
bool FileExists(const std::string& path)
{
    std::error_code failure;
    // The error_code overload makes a missing or unreadable path give false instead of throwing.
    return std::filesystem::is_regular_file(path, failure);
}

} // namespace

tLevelChecker::tLevelChecker(const std::string& folder) : fFolder(tGameDataFiles::mPrefix(folder))
{
    // A missing default file is only reported; loading still goes on, and the later checks use
    // whatever mLoadDefaults leaves behind.
    for (const char* file :
         {tGameDataFiles::kAtomFrequencyFile, tGameDataFiles::kLevelDefaultsFile})
        if (!FileExists(fFolder + file))
            mReport(fFolder + file, "missing");
    tAtom::mDefaultAtomFrequencies().clear();
    tGameDataFiles::mLoadDefaults(fFolder);
}

void tLevelChecker::mCheckAll()
{
    mCheckDefaults();
    mCheckList(tGameDataFiles::kArcadeLevelsFile, false);
    mCheckList(tGameDataFiles::kSurvivalLevelsFile, true);
}

void tLevelChecker::mCheckDefaults()
{
    const std::vector<long>& table = tAtom::mDefaultAtomFrequencies();
    // none_of is true for an empty range, so an empty default table is reported here as well.
    if (std::none_of(table.begin(), table.end(), tAtom::mIsNormalKind))
        mReport(fFolder + tGameDataFiles::kAtomFrequencyFile,
                "no normal kind: special atoms cannot draw a bond count, and a level without "
                "its own table cannot make atoms");
    // A level whose file goes missing plays with these numbers.
    tQuorvLevel defaults(nullptr);
    // The defaults file is held to the same number rules as every level, and problems are reported
    // under its own path.
    mCheckNumbers(fFolder + tGameDataFiles::kLevelDefaultsFile, defaults);
}

void tLevelChecker::mCheckList(const std::string& listName, bool blocksStay)
{
    const std::string listPath = fFolder + listName;
    std::vector<std::string> entries;
    // The returned entries are full paths that begin with fFolder, which is why the report below
    // cuts fFolder's length off each one.
    if (!theGame.mLoadLevelData(listPath.c_str(), entries, fFolder.c_str())) {
        mReport(listPath, "missing");
        return;
    }
    if (entries.empty())
        mReport(listPath, "lists no level");
    // Both containers live for one list only, so repeated layouts are detected within a list and
    // never across the arcade and survival lists.
    std::set<tSquare> blocksOnBoard;
    std::vector<std::pair<tLayout, std::string>> layouts;
    for (const std::string& path : entries) {
        if (!FileExists(path)) {
            mReport(listPath, "entry \"" + path.substr(fFolder.size()) + "\" names no file");
            // A skipped entry does not clear the blocks, so in survival the next level still sees
            // the blocks left by the levels before it.
            continue;
        }
        // In arcade every level starts on an empty board. In survival the set keeps growing, so a
        // block on a square that an earlier level already filled is reported as landing on another
        // block.
        if (!blocksStay)
            blocksOnBoard.clear();
        mCheckLevel(path, blocksOnBoard, layouts);
    }
}

void tLevelChecker::mCheckLevel(const std::string& path, std::set<tSquare>& blocksOnBoard,
                                std::vector<std::pair<tLayout, std::string>>& layouts)
{
    tQuorvLevel level(path.c_str());
    if (level.mName().empty())
        mReport(path, "has no name");
    mCheckNumbers(path, level);
    mCheckAtomTable(path, level);
    mCheckWalls(path, level);

    tLayout layout;
    for (const tPoint& block : level.mBlocks()) {
        const tSquare square(block.fX, block.fY);
        // An off-board block stays out of blocksOnBoard but still counts toward the layout used
        // for the repeat check.
        if (!mSquareOnBoard(block))
            mReport(path, "block " + SquareText(block.fX, block.fY) + " is off the board");
        else if (!blocksOnBoard.insert(square).second)
            mReport(path, "block " + SquareText(block.fX, block.fY) + " lands on another block");
        layout.second.insert(square);
    }
    for (const tWall& wall : level.mWalls())
        layout.first.insert({wall.fFirst.fX, wall.fFirst.fY, wall.fSecond.fX, wall.fSecond.fY});
    // Each earlier match is reported, so a layout used three times gives two reports on its third
    // use.
    for (const auto& [earlier, earlierPath] : layouts)
        if (earlier == layout)
            mReport(path, "has the same walls and blocks as " + earlierPath);
    layouts.emplace_back(layout, path);

    // In survival the accumulated blocks from earlier levels also close squares for the room
    // check.
    mCheckRoom(path, level, blocksOnBoard);
}

void tLevelChecker::mCheckNumbers(const std::string& path, tQuorvLevel& level)
{
    // The else-if gives a non-positive speed one report rather than two.
    if (level.mSpeed() <= 0)
        mReport(path, "speed " + std::to_string(level.mSpeed()) + " is not positive");
    else if (level.mSpeed() < kFastestPlayableSpeed)
        mReport(path, "speed " + std::to_string(level.mSpeed()) + " ms is faster than a player can "
                      "keep up with (" + std::to_string(kFastestPlayableSpeed) + " at the least)");
    if (level.mGoal() <= 0)
        mReport(path, "goal " + std::to_string(level.mGoal()) + " is not positive");
    if (level.mMinSize() <= 0)
        mReport(path, "minimum size " + std::to_string(level.mMinSize()) + " is not positive");
}

void tLevelChecker::mCheckAtomTable(const std::string& path, tQuorvLevel& level)
{
    const std::vector<long>& table =
        level.mAtomFrequency().empty() ? tAtom::mDefaultAtomFrequencies() : level.mAtomFrequency();
    if (std::none_of(table.begin(), table.end(), tAtom::mIsNormalKind)) {
        mReport(path, "its atom table has no normal kind");
        return;
    }
    // Every molecule needs two atoms with a single bond to close it, unless it
    // is a ring; and beyond two atoms something has to hold the ends apart.
    const bool singles = std::count(table.begin(), table.end(), kOneBondAtom) > 0;
    const bool links = std::any_of(table.begin(), table.end(), [](long kind) {
        return kind >= kTwoBondAtom && kind <= kFourBondAtom;
    });
    // For example, a table holding only kOneBondAtom passes with a minimum size of 2. At 3 it
    // fails, because no kind with two to four bonds can sit between the two ends.
    if (!singles || (level.mMinSize() > 2 && !links))
        mReport(path, "its normal atoms cannot build a molecule of "
                          + std::to_string(level.mMinSize()) + " atoms");
}

void tLevelChecker::mCheckWalls(const std::string& path, tQuorvLevel& level)
{
    for (const tWall& wall : level.mWalls()) {
        const tPoint& a = wall.fFirst;
        const tPoint& b = wall.fSecond;
        const std::string text = "wall " + SquareText(a.fX, a.fY) + "-" + SquareText(b.fX, b.fY);
        // The neighbour test only runs when both ends are on the board.
        if (!mSquareOnBoard(a) || !mSquareOnBoard(b))
            mReport(path, text + " is off the board");
        else if (!mNeighbours(a, b))
            mReport(path, text + " lies between squares that are not neighbours");
    }
}

// Every open square must have a neighbour it can bond with, and some open area
// must be large enough for a molecule that counts towards the goal.
void tLevelChecker::mCheckRoom(const std::string& path, tQuorvLevel& level,
                               const std::set<tSquare>& blocks)
{
    const tPoint steps[] = {tPoint(0, 1), tPoint(-1, 0), tPoint(0, -1), tPoint(1, 0)};
    // Only blocks and board edges make a square closed here; walls cut links between squares
    // inside neighbours.
    auto open = [&](long x, long y) {
        return mSquareOnBoard(tPoint(x, y)) && blocks.count({x, y}) == 0;
    };
    auto neighbours = [&](tPoint square) {
        std::vector<tPoint> result;
        for (const tPoint& step : steps) {
            const tPoint next = square + step;
            // A wall removes a link for both the walled-off test and the area count.
            if (open(next.fX, next.fY) && !level.mWallBetween(square, next))
                result.push_back(next);
        }
        return result;
    };

    std::set<tSquare> seen;
    long largestArea = 0;
    for (long y = 0; y < BOARD_HEIGHT; ++y) {
        for (long x = 0; x < BOARD_WIDTH; ++x) {
            if (!open(x, y))
                continue;
            // This test runs for every open square, including ones already counted in an earlier
            // area.
            if (neighbours(tPoint(x, y)).empty())
                mReport(path, "square " + SquareText(x, y)
                                  + " is walled off: nothing placed there can bond");
            if (seen.count({x, y}))
                continue;
            long area = 0;
            // The fill uses a stack and marks each square as seen when it is pushed, so every
            // square is counted exactly once. A 3-by-1 strip with no walls gives an area of 3.
            std::vector<tPoint> pending = {tPoint(x, y)};
            seen.insert({x, y});
            while (!pending.empty()) {
                const tPoint square = pending.back();
                pending.pop_back();
                ++area;
                for (const tPoint& next : neighbours(square))
                    if (seen.insert({next.fX, next.fY}).second)
                        pending.push_back(next);
            }
            largestArea = std::max(largestArea, area);
        }
    }
    // With no open square at all, largestArea stays 0 and any positive minimum size is reported.
    // For example, a minimum of 4 against a largest area of 3 fails.
    if (largestArea < level.mMinSize())
        mReport(path, "no open area holds a molecule of " + std::to_string(level.mMinSize())
                          + " atoms (the largest has " + std::to_string(largestArea) + " squares)");
}

void tLevelChecker::mReport(const std::string& path, const std::string& problem)
{
    // Problems are kept in the order they were found; nothing is printed here.
    fProblems.push_back(path + ": " + problem);
}
