#ifndef TBOARDSIZE_H
#define TBOARDSIZE_H

// The board's size in squares, which the game and its levels share.

#include "tPoint.h"

const long BOARD_WIDTH = 10;
const long BOARD_HEIGHT = 9;

// False for (-1, -1), where an atom off the board is, as for any square past
// an edge.
inline bool mSquareOnBoard(const tPoint& square)
{
    return square.fX >= 0 && square.fY >= 0 && square.fX < BOARD_WIDTH && square.fY < BOARD_HEIGHT;
}

#endif
