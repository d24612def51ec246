#ifndef TPOINT_H
#define TPOINT_H

#include <cstdint>

// A board square: (0, 0) is the top-left square, x grows to the right and y
// downwards. (-1, -1) stands for "not on the board".
class tPoint {
public:
    tPoint() : fX(0), fY(0) {}
    tPoint(long x, long y) : fX(static_cast<int32_t>(x)), fY(static_cast<int32_t>(y)) {}
    ~tPoint() {}

    void mSet(long x, long y)
    {
        fX = static_cast<int32_t>(x);
        fY = static_cast<int32_t>(y);
    }

    bool operator==(const tPoint& other) const { return fX == other.fX && fY == other.fY; }
    // Steps to a neighbouring square. Not const: a step is always taken from
    // a square the caller holds as its own copy.
    tPoint operator+(const tPoint& other) { return tPoint(fX + other.fX, fY + other.fY); }

    int32_t fX;
    int32_t fY;
};

#endif
