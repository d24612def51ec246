#ifndef TLEVELCHECKER_H
#define TLEVELCHECKER_H

// Reads a resources folder's level data through the game's own readers and
// lists everything that would hurt play: squares and walls off the board,
// walls between squares that do not touch, blocks stacked on one square,
// numbers the engine cannot play with, atom tables that cannot build the
// level's molecules, squares walled off from every neighbour, levels that
// repeat another's layout, and list entries whose file is missing.

#include <set>
#include <string>
#include <utility>
#include <vector>

class tQuorvLevel;

class tLevelChecker {
public:
    // A drop interval shorter than this leaves a player no time to think.
    static const long kFastestPlayableSpeed = 1000;

    // Loads the folder's default atom table and level defaults as start-up
    // does (the default table is emptied first, so a checker can be made
    // more than once in one process).
    explicit tLevelChecker(const std::string& folder);

    // Both level lists of the folder and every level they name.
    void mCheckAll();

    // One list; in survival the blocks of each level stay for the next.
    void mCheckList(const std::string& listName, bool blocksStay);

    const std::vector<std::string>& mProblems() const { return fProblems; }

private:
    using tSquare = std::pair<long, long>;
    using tLayout = std::pair<std::set<std::vector<long>>, std::set<tSquare>>;

    void mCheckDefaults();
    void mCheckLevel(const std::string& path, std::set<tSquare>& blocksOnBoard,
                     std::vector<std::pair<tLayout, std::string>>& layouts);
    void mCheckNumbers(const std::string& path, tQuorvLevel& level);
    void mCheckAtomTable(const std::string& path, tQuorvLevel& level);
    void mCheckWalls(const std::string& path, tQuorvLevel& level);
    void mCheckRoom(const std::string& path, tQuorvLevel& level, const std::set<tSquare>& blocks);
    void mReport(const std::string& path, const std::string& problem);

    std::string fFolder;
    std::vector<std::string> fProblems;
};

#endif
