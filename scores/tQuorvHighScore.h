#ifndef T_QUORV_HIGH_SCORE_H
#define T_QUORV_HIGH_SCORE_H

#include "tHighScore.h"

// This game's entry: the level the game reached and the day it ended.
class tQuorvHighScore : public tHighScore {
public:
    tQuorvHighScore();
    tQuorvHighScore(const std::string& name, int32_t score, uint32_t level,
                    const std::string& date);
    ~tQuorvHighScore() override;

    void mLoad(std::FILE* stream) override;
    void mSave(std::FILE* stream) override;
    void mReset() override;

    // The factory handed to the handler at start-up; the caller owns the entry.
    static tHighScore* mQuorvHighScoreObject();

    uint32_t fLevel;
    std::string fDate;
};

#endif
