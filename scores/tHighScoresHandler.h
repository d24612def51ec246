#ifndef T_HIGH_SCORES_HANDLER_H
#define T_HIGH_SCORES_HANDLER_H

#include "tHighScore.h"

#include <cstdint>
#include <string>
#include <vector>

// The best results of each game type, best first, and the name the last of
// them was entered under, kept in "high_scores.txt" in the per-user data
// folder. Entries are made only through the factory handed to mInit, so the
// handler never names the game's own entry class.
//
// Once mInit has run there are numTables tables, each holding exactly
// fEntriesPerTable non-null entries; the handler owns every table and entry.
// Tables are never sorted: they stay best first because every insertion keeps
// that order and the file is written in it.
class tHighScoresHandler {
public:
    typedef tHighScore* (*tNewHighScoreFunction)();

    tHighScoresHandler();
    ~tHighScoresHandler();
    tHighScoresHandler(const tHighScoresHandler&) = delete;
    tHighScoresHandler& operator=(const tHighScoresHandler&) = delete;

    // folder must not be empty; a null factory keeps the current one.
    void mInit(uint32_t numTables, uint8_t entriesPerTable, const std::string& folder,
               const std::string& defaultName, tNewHighScoreFunction factory);
    void mLoadHighScores(uint32_t numTables);
    void mSaveHighScores();

    static bool mScore1IsBetterThanScore2(int32_t score1, int32_t score2);
    bool mQualifiesAsATopScore(int32_t score, uint32_t table) const;
    // Takes the entry over in every case: it enters the table or is deleted.
    void mSubmitScore(tHighScore* entry, uint32_t table);
    // Null for an index without a table. Valid until the next mCleanUp.
    const std::vector<tHighScore*>* mHighScores(uint32_t table) const;
    void mResetHighScores(uint32_t table);
    void mCleanUp();
    const char* mNameLastEntered() const;

    static tHighScore* mNewHighScoreObject();

private:
    tHighScore* mNewEntry() const;
    void mWriteFile(std::FILE* stream) const;

    uint8_t fEntriesPerTable;
    std::vector<std::vector<tHighScore*>*> fTables;
    std::string fNameLastEntered;
    std::string fFilePath;
    tNewHighScoreFunction fNewHighScoreObject;
};

extern tHighScoresHandler theHighScores;

#endif
