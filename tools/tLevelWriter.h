#ifndef TLEVELWRITER_H
#define TLEVELWRITER_H

// Turns the level designs into the game's data files: the two default files,
// the two level lists and one file per level. The same designs always give
// the same bytes.

#include <string>
#include <vector>

#include "LevelDesigns.h"

class tLevelWriter {
public:
    struct tBoardLayout {
        std::vector<std::vector<int>> fWalls;  // x1 y1 x2 y2, in reading order
        std::vector<std::vector<int>> fBlocks; // x y, in reading order
    };

    // Reads a board drawing; a drawing that breaks its rules gives an error
    // text naming the row and column, and an empty layout.
    static tBoardLayout mReadBoard(const std::vector<const char*>& board, std::string& error);

    // The text of one level file, or an empty text and an error.
    static std::string mLevelText(const tLevelDesign& design, std::string& error);

    // Writes every data file into the folder, creating its levels/ folder;
    // false with a message on standard error when anything fails.
    static bool mWriteAll(const std::string& folder);

    // Every file mWriteAll writes, relative to the folder.
    static std::vector<std::string> mFileNames();
};

#endif
