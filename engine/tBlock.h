#ifndef TBLOCK_H
#define TBLOCK_H

#include "tAtom.h"

// An obstacle a level puts on a square: no bonds, never moved or replaced.
class tBlock : public tAtom {
public:
    tBlock(long x, long y) { mSetLocation(x, y); }
    ~tBlock() override {}

    long mType() const override { return kBlockAtom; }
};

#endif
