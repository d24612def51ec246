/*
 * Keeps an entry's name and score, "No one" and 0 by default and after mReset, stored as one text
 * line followed by one decimal line.
 */
#include "tHighScore.h"

#include "tHighScoreLine.h"

char tHighScore::line[256];

tHighScore::tHighScore() : fName("No one"), fScore(0)
{
}

tHighScore::tHighScore(const std::string& name, int32_t score) : fName(name), fScore(score)
{
}

tHighScore::~tHighScore() = default;

void tHighScore::mLoad(std::FILE* stream)
{
    if (stream == nullptr)
        return;
    // A missing line leaves that field as it was.
    tHighScoreLine::mReadText(stream, line, fName);
    tHighScoreLine::mReadNumber(stream, line, fScore);
}

void tHighScore::mSave(std::FILE* stream)
{
    if (stream == nullptr)
        return;
    tHighScoreLine::mWriteText(stream, fName);
    std::fprintf(stream, "%d\n", fScore);
}

void tHighScore::mReset()
{
    fName = "No one";
    fScore = 0;
}
