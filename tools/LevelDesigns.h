#ifndef LEVELDESIGNS_H
#define LEVELDESIGNS_H

// The game's levels as designed: numbers, atom mix and a drawing of the
// board. tLevelWriter turns them into the level files of resources/.
//
// A board drawing has 17 rows of 19 characters. Even rows are board rows:
// a square at every even column ('.' open, 'X' a block), and between two
// squares either ' ' or '|' (a wall between them). Odd rows lie between two
// board rows: under each square ' ' or '-' (a wall between it and the square
// below), blanks elsewhere.

#include <vector>

struct tFrequency {
    const char* fKeyword;
    int fCount;
};

struct tLevelDesign {
    const char* fFileName; // relative to the resources folder
    const char* fName;
    const char* fIdea; // what the level asks of the player
    int fSpeed;
    int fGoal;
    int fMinSize;
    std::vector<tFrequency> fFrequencies;
    std::vector<const char*> fBoard;
};

const std::vector<tLevelDesign>& mArcadeDesigns();
const std::vector<tLevelDesign>& mSurvivalDesigns();

// The table every special atom draws its bond count from, and the one a level
// without "freq" lines plays with.
inline const std::vector<tFrequency> kDefaultAtomFrequencies = {
    {"1_bond", 10}, {"2_bond", 10}, {"3_bond", 6}, {"4_bond", 3}, {"special_atom", 1},
};

// Numbers for a level file that leaves them out.
const int kDefaultSpeed = 2500;
const int kDefaultGoal = 6;
const int kDefaultMinSize = 3;

#endif
