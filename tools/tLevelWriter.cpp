/*
 * Builds the game's data files from the level designs. mReadBoard parses each design's text
 * drawing into wall and block coordinates, and mLevelText wraps these with the design's name,
 * numbers and atom frequencies. mWriteAll writes the two default files, both lists and every level
 * file. In the drawing, positions at an even row and even column are squares and the positions
 * between them hold wall marks, so a board W squares wide and H high is drawn as 2W-1 columns by
 * 2H-1 rows. mFileNames returns the same relative paths that mWriteAll writes, in the same order.
 */
#include "tLevelWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tBoardSize.h"
#include "tGameDataFiles.h"

namespace {

// There is one line per square row plus one between each pair of rows; a board 3 squares high
// takes 5 drawing rows.
const int kDrawingRows = 2 * BOARD_HEIGHT - 1;
const int kDrawingColumns = 2 * BOARD_WIDTH - 1;

std::string Position(int row, int column)
{
    // Positions are shown from 1 so they match what a person counts in the drawing.
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

// True when the character is one of the allowed ones; otherwise the error
// names where the drawing went wrong.
bool Expect(char c, const char* allowed, int row, int column, std::string& error)
{
    for (const char* a = allowed; *a != '\0'; ++a)
        if (c == *a)
            return true;
    // The message quotes the whole allowed set, and it replaces anything error held before.
    error = Position(row, column) + ": '" + std::string(1, c) + "' where one of \"" + allowed
            + "\" belongs";
    return false;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // Binary mode writes "\n" unchanged on every platform, which keeps the output bytes the same
    // everywhere.
    std::ofstream out(path, std::ios::binary);
    out << text;
    // The stream is closed before it is tested, so a failure while flushing also makes this report
    // an error.
    out.close();
    if (!out) {
        std::fprintf(stderr, "Could not write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

std::string ListText(const std::vector<tLevelDesign>& designs)
{
    std::string text;
    for (const tLevelDesign& design : designs)
        text += std::string(design.fFileName) + "\n";
    return text;
}

std::string DefaultFrequencyText()
{
    std::string text;
    for (const tFrequency& f : kDefaultAtomFrequencies)
        text += std::string(f.fKeyword) + " " + std::to_string(f.fCount) + "\n";
    return text;
}

std::string DefaultLevelText()
{
    return "goal " + std::to_string(kDefaultGoal) + "\nmin_size " + std::to_string(kDefaultMinSize)
           + "\nspeed " + std::to_string(kDefaultSpeed) + "\n";
}

} // namespace

tLevelWriter::tBoardLayout tLevelWriter::mReadBoard(const std::vector<const char*>& board,
                                                    std::string& error)
{
    tBoardLayout layout;
    error.clear();
    if (board.size() != static_cast<size_t>(kDrawingRows)) {
        error = "the drawing has " + std::to_string(board.size()) + " rows, not "
                + std::to_string(kDrawingRows);
        // A fresh empty layout is returned so walls or blocks parsed before the error never escape
        // with it.
        return tBoardLayout();
    }
    for (int row = 0; row < kDrawingRows; ++row) {
        const std::string line = board[row];
        if (line.size() != static_cast<size_t>(kDrawingColumns)) {
            error = "row " + std::to_string(row + 1) + " has " + std::to_string(line.size())
                    + " characters, not " + std::to_string(kDrawingColumns);
            return tBoardLayout();
        }
        // An odd row lies between two square rows; row 3 has y 1, and its '-' marks join squares 1
        // and 2.
        const int y = row / 2;
        for (int column = 0; column < kDrawingColumns; ++column) {
            const int x = column / 2;
            const char c = line[column];
            const bool square = column % 2 == 0;
            if (row % 2 == 0 && square) {
                if (!Expect(c, ".X", row, column, error))
                    return tBoardLayout();
                if (c == 'X')
                    layout.fBlocks.push_back({x, y});
            } else if (row % 2 == 0) {
                if (!Expect(c, " |", row, column, error))
                    return tBoardLayout();
                if (c == '|')
                    layout.fWalls.push_back({x, y, x + 1, y});
            } else if (square) {
                if (!Expect(c, " -", row, column, error))
                    return tBoardLayout();
                if (c == '-')
                    layout.fWalls.push_back({x, y, x, y + 1});
            } else if (!Expect(c, " ", row, column, error)) {
                return tBoardLayout();
            }
        }
    }
    return layout;
}

std::string tLevelWriter::mLevelText(const tLevelDesign& design, std::string& error)
{
    const tBoardLayout layout = mReadBoard(design.fBoard, error);
    // The test uses error rather than an empty layout, because a valid board may have no walls and
    // no blocks.
    if (!error.empty()) {
        error = std::string(design.fFileName) + ": " + error;
        return "";
    }
    std::ostringstream text;
    text << "# " << design.fName << "\n";
    text << "# " << design.fIdea << "\n";
    text << "#\n";
    for (const char* row : design.fBoard) {
        std::string line = std::string("#   ") + row;
        // The "#" of the prefix is never a space, so find_last_not_of always finds a position and
        // the erase only trims trailing spaces.
        line.erase(line.find_last_not_of(' ') + 1);
        text << line << "\n";
    }
    text << "#\n";
    text << "name " << design.fName << "\n";
    text << "speed " << design.fSpeed << "\n";
    text << "goal " << design.fGoal << "\n";
    text << "min_size " << design.fMinSize << "\n";
    for (const std::vector<int>& w : layout.fWalls)
        text << "wall " << w[0] << " " << w[1] << " " << w[2] << " " << w[3] << "\n";
    for (const std::vector<int>& b : layout.fBlocks)
        text << "block " << b[0] << " " << b[1] << "\n";
    for (const tFrequency& f : design.fFrequencies) {
        // "defaults" copies the whole default table; a count after it means nothing.
        if (std::string(f.fKeyword) == "defaults")
            text << "freq defaults\n";
        else
            text << "freq " << f.fKeyword << " " << f.fCount << "\n";
    }
    return text.str();
}

bool tLevelWriter::mWriteAll(const std::string& folder)
{
    const std::filesystem::path root(folder);
    std::error_code failure;
    std::filesystem::create_directories(root / "levels", failure);
    if (failure) {
        std::fprintf(stderr, "Could not create %s: %s\n", (root / "levels").string().c_str(),
                     failure.message().c_str());
        return false;
    }
    // The && chain stops at the first default or list file that fails, but the level files below
    // are still tried.
    bool written =
        WriteFile(root / tGameDataFiles::kAtomFrequencyFile, DefaultFrequencyText())
        && WriteFile(root / tGameDataFiles::kLevelDefaultsFile, DefaultLevelText())
        && WriteFile(root / tGameDataFiles::kArcadeLevelsFile, ListText(mArcadeDesigns()))
        && WriteFile(root / tGameDataFiles::kSurvivalLevelsFile, ListText(mSurvivalDesigns()));
    for (const auto* designs : {&mArcadeDesigns(), &mSurvivalDesigns()}) {
        for (const tLevelDesign& design : *designs) {
            std::string error;
            const std::string text = mLevelText(design, error);
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                written = false;
                continue;
            }
            // WriteFile comes first so every level is still written after an earlier failure,
            // while any failure leaves the result false.
            written = WriteFile(root / design.fFileName, text) && written;
        }
    }
    return written;
}

std::vector<std::string> tLevelWriter::mFileNames()
{
    std::vector<std::string> names = {
        tGameDataFiles::kAtomFrequencyFile, tGameDataFiles::kLevelDefaultsFile,
        tGameDataFiles::kArcadeLevelsFile, tGameDataFiles::kSurvivalLevelsFile};
    // Arcade designs come before survival designs, the same order mWriteAll uses.
    for (const auto* designs : {&mArcadeDesigns(), &mSurvivalDesigns()})
        for (const tLevelDesign& design : *designs)
            names.push_back(design.fFileName);
    return names;
}
