#include "FuzzFile.h"
#include "tAtom.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size, "DefaultAtomFrequency.txt");
    std::vector<long>& table = tAtom::mDefaultAtomFrequencies();
    table.clear();
    tAtom::mLoadDefaultAtomFrequency(file.mPath());

    // Whatever the file said, atoms must still be made, from the default
    // table and from a level table of specials.
    for (int i = 0; i < 4; ++i) {
        tAtom plain(std::vector<long>{});
        tAtom special(std::vector<long>{9, 13, 4});
        if (plain.mNumBonds() < 1 || plain.mNumBonds() > 4 || special.mNumBonds() < 1
            || special.mNumBonds() > 4)
            __builtin_trap();
    }
    return 0;
}
