// Reads a resources folder's level data through the game's readers and lists
// what would hurt play; the exit status is 1 when anything is found.
//   quorv_check_levels [folder]   (default: the source tree's resources/)

#include <cstdio>

#include "tLevelChecker.h"

int main(int argc, char** argv)
{
    const char* folder = argc > 1 ? argv[1] : QUORV_RESOURCES_DIR;
    tLevelChecker checker(folder);
    checker.mCheckAll();
    for (const std::string& problem : checker.mProblems())
        std::printf("%s\n", problem.c_str());
    if (!checker.mProblems().empty())
        return 1;
    std::printf("Every level in %s is fit to play\n", folder);
    return 0;
}
