#ifndef TBOARDSIZE_H
#define TBOARDSIZE_H

// The board's size in squares, which the game and its levels share.

#include <cstdlib>

#include "tPoint.h"

const long BOARD_WIDTH = 10;
const long BOARD_HEIGHT = 9;

// False for (-1, -1), where an atom off the board is, as for any square past
// an edge.
inline bool mSquareOnBoard(const tPoint& square)
{
    return square.fX >= 0 && square.fY >= 0 && square.fX < BOARD_WIDTH && square.fY < BOARD_HEIGHT;
}

// True for two squares side by side or one above the other, the only squares
// whose atoms can bond; for any squares at all, on the board or not.
inline bool mNeighbours(const tPoint& first, const tPoint& second)
{
    return std::labs(long(first.fX) - second.fX) + std::labs(long(first.fY) - second.fY) == 1;
}

#endif
