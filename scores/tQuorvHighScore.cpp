/*
 * Adds the level reached and a date to the base score entry. Loading, saving and resetting each
 * handle the base fields first and then these two, so in the stream they always follow the base
 * data in the same order. A blank or reset entry holds level 0 and the date "-".
 */
#include "tQuorvHighScore.h"

#include "tHighScoreLine.h"

tQuorvHighScore::tQuorvHighScore() : tHighScore(), fLevel(0), fDate("-")
{
}

tQuorvHighScore::tQuorvHighScore(const std::string& name, int32_t score, uint32_t level,
                                 const std::string& date)
    : tHighScore(name, score),
      fLevel(level),
      fDate(date)
{
}

tQuorvHighScore::~tQuorvHighScore() = default;

void tQuorvHighScore::mLoad(std::FILE* stream)
{
    tHighScore::mLoad(stream);
    // With no stream only the base call runs; the level and date are touched only when there is a
    // stream.
    if (stream == nullptr)
        return;
    tHighScoreLine::mReadNumber(stream, line, fLevel);
    tHighScoreLine::mReadDate(stream, line, fDate);
}

void tQuorvHighScore::mSave(std::FILE* stream)
{
    tHighScore::mSave(stream);
    if (stream == nullptr)
        return;
    // The level is written as an unsigned decimal number on a line of its own.
    std::fprintf(stream, "%u\n", fLevel);
    tHighScoreLine::mWriteText(stream, fDate);
}

void tQuorvHighScore::mReset()
{
    tHighScore::mReset();
    // A reset entry is the same as a blank one.
    fLevel = 0;
    fDate = "-";
}

tHighScore* tQuorvHighScore::mQuorvHighScoreObject()
{
    return new tQuorvHighScore();
}
