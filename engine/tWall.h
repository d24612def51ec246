#ifndef TWALL_H
#define TWALL_H

#include "tPoint.h"

// A wall between two squares: no bond forms across it.
class tWall {
public:
    tWall(long x1, long y1, long x2, long y2) : fFirst(x1, y1), fSecond(x2, y2) {}
    ~tWall() {}

    bool mMatchesPoint(const tPoint& p) const { return p == fFirst || p == fSecond; }

    tPoint fFirst;
    tPoint fSecond;
};

#endif
