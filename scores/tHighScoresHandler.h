#ifndef T_HIGH_SCORES_HANDLER_H
#define T_HIGH_SCORES_HANDLER_H

#include "tHighScore.h"
#include "tPlayerFile.h"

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
//
// Several games may run at once and share the file. A save reads the file
// again under the folder's lock and keeps every entry another game saved
// since this one last read or wrote it: the entries this game added since
// then go into the file's tables as fresh submissions would, and the result
// is both written and kept in memory. A file that exists but cannot be read,
// or does not read as the game writes it, is never replaced: saving stops for
// the rest of the run. A save that finds the file read-only, or another game
// holding the lock, keeps its entries for the next save and the one at exit.
// Each of these is said once a run on standard error.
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
    // At exit: one more try, waiting longer for the lock, for entries no
    // save could write yet.
    void mSaveUnsaved();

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
    static constexpr uint32_t kNoTable = UINT32_MAX;

    tHighScore* mNewEntry() const;
    void mReadTable(std::FILE* stream, std::vector<tHighScore*>& table) const;
    void mSave(uint32_t tableTakenAsItIs, int lockPatience);
    bool mMergeFile(std::FILE* stream, uint32_t tableTakenAsItIs);
    bool mRefuseIfDamaged(std::FILE* stream);
    void mMergeTable(uint32_t table, const std::vector<tHighScore*>& inFile,
                     const std::vector<std::string>& inFileTexts);
    void mInsertRanked(std::vector<tHighScore*>& entries, tHighScore* entry) const;
    void mRememberTablesInFile();
    void mRefuseUnopened(tPlayerFile::tOpening opening);
    void mRefuseSaving(const std::string& why);
    void mSayNotSaved(const std::string& why);
    void mWriteFile(std::FILE* stream) const;
    std::string mFileText() const;
    static std::string mEntryText(tHighScore* entry);

    uint8_t fEntriesPerTable;
    std::vector<std::vector<tHighScore*>*> fTables;
    std::string fNameLastEntered;
    std::string fFilePath;
    tNewHighScoreFunction fNewHighScoreObject;
    // Each table's entries, as the file writes them, when this game last
    // read or wrote the file: what is in memory beyond them is this game's own.
    std::vector<std::vector<std::string>> fTablesInFile;
    // Set once the file turned out to be there but unreadable, far too large
    // or not as the game writes it.
    bool fSavingRefused;
    // Set while this game holds entries that no save has written.
    bool fUnsaved;
    // Set once the player was told that scores are not being saved.
    bool fToldNotSaved;
};

extern tHighScoresHandler theHighScores;

#endif
