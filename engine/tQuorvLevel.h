#ifndef TQUORVLEVEL_H
#define TQUORVLEVEL_H

// One level's parameters, read once from its text file and never changed
// afterwards. Numbers reach the engine exactly as the file gives them, but a
// wall is kept only once, and walls that can stop no bond only up to a bound;
// the level checker in tools/ keeps the shipped files within the board and sane.

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

#include "tPoint.h"
#include "tWall.h"

class tQuorvLevel {
public:
    // A null name gives a level of pure defaults and no message.
    explicit tQuorvLevel(const char* fileName);
    ~tQuorvLevel();

    tQuorvLevel(const tQuorvLevel&) = delete;
    tQuorvLevel& operator=(const tQuorvLevel&) = delete;

    const std::string& mName() { return fName; }
    long mSpeed() { return fSpeed; }
    long mGoal() { return fGoal; }
    long mMinSize() { return fMinSize; }
    const std::list<tWall>& mWalls() { return fWalls; }
    // True when a wall of the level matches both squares, whether or not
    // they are neighbours.
    bool mWallBetween(const tPoint& first, const tPoint& second) const;
    const std::list<tPoint>& mBlocks() { return fBlocks; }
    const std::vector<long>& mAtomFrequency() { return fAtomFrequency; }

    void mLoadLevelData(FILE* file);
    // Only selector 0 appends anything; it is the one the level reader uses.
    void mLoadAtomSpecifier(long selector, const char* text);

    static void mLoadLevelDefaults(const char* fileName);

private:
    bool mRoomFor(size_t entries) const;

    bool fLoaded;
    std::string fName;
    int32_t fSpeed;
    int32_t fGoal;
    int32_t fMinSize;
    std::list<tWall> fWalls;
    std::list<tPoint> fBlocks;
    std::vector<long> fAtomFrequency;

    static int32_t fDefaultSpeed;
    static int32_t fDefaultGoal;
    static int32_t fDefaultMinSize;
};

#endif
