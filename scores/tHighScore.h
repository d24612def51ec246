#ifndef T_HIGH_SCORE_H
#define T_HIGH_SCORE_H

#include <cstdint>
#include <cstdio>
#include <string>

// One entry of a high-score table. Each entry reads and writes its own lines
// of the file, so the handler never needs to know which class it holds.
class tHighScore {
public:
    tHighScore();
    tHighScore(const std::string& name, int32_t score);
    virtual ~tHighScore();

    // Both do nothing for a null stream.
    virtual void mLoad(std::FILE* stream);
    virtual void mSave(std::FILE* stream);
    virtual void mReset();

    std::string fName;
    int32_t fScore;

    // Shared by every entry's mLoad, which makes loading non-reentrant.
    static char line[256];
};

#endif
