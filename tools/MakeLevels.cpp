// Writes the game's level data into a resources folder:
//   quorv_make_levels [folder]   (default: the source tree's resources/)

#include <cstdio>

#include "tLevelWriter.h"

int main(int argc, char** argv)
{
    const char* folder = argc > 1 ? argv[1] : QUORV_RESOURCES_DIR;
    if (!tLevelWriter::mWriteAll(folder))
        return 1;
    std::printf("Level data written to %s\n", folder);
    return 0;
}
