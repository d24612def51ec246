#include "tHighScoresHandler.h"

#include "QuorvAssert.h"
#include "tHighScoreLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

tHighScoresHandler theHighScores;

tHighScoresHandler::tHighScoresHandler()
    : fEntriesPerTable(0),
      fNewHighScoreObject(&tHighScoresHandler::mNewHighScoreObject)
{
}

tHighScoresHandler::~tHighScoresHandler()
{
    mCleanUp();
}

void tHighScoresHandler::mInit(uint32_t numTables, uint8_t entriesPerTable,
                               const std::string& folder, const std::string& defaultName,
                               tNewHighScoreFunction factory)
{
    QUORV_ASSERT(!folder.empty());
    fEntriesPerTable = entriesPerTable;
    fNameLastEntered = defaultName;
    if (factory != nullptr)
        fNewHighScoreObject = factory;
    fFilePath = folder;
    if (fFilePath.back() != '/')
        fFilePath += '/';
    fFilePath += "high_scores.txt";
    mLoadHighScores(numTables);
}

void tHighScoresHandler::mLoadHighScores(uint32_t numTables)
{
    mCleanUp();
    for (uint32_t i = 0; i < numTables; ++i)
        fTables.push_back(new std::vector<tHighScore*>);

    std::FILE* stream = std::fopen(fFilePath.c_str(), "r");
    if (stream == nullptr) {
        const bool fileIsMissing = errno == ENOENT;
        for (std::vector<tHighScore*>* table : fTables) {
            for (unsigned k = 0; k < fEntriesPerTable; ++k)
                table->push_back(mNewEntry());
        }
        // Only a first start writes the blank file: a file that exists but
        // cannot be read now may still hold a player's scores.
        if (fileIsMissing)
            mSaveHighScores();
        return;
    }

    // A file that ends early leaves the remembered name and the entries' fields
    // as they are, so what it lacks stays at the values a missing file gives.
    char buffer[tHighScoreLine::kBufferSize];
    tHighScoreLine::mReadText(stream, buffer, fNameLastEntered);
    for (std::vector<tHighScore*>* table : fTables) {
        // The position in the file decides the table, not the index written there.
        tHighScoreLine::mRead(stream, buffer);
        for (unsigned k = 0; k < fEntriesPerTable; ++k) {
            tHighScore* entry = mNewEntry();
            entry->mLoad(stream);
            table->push_back(entry);
        }
    }
    std::fclose(stream);
}

void tHighScoresHandler::mSaveHighScores()
{
    if (fFilePath.empty())
        return;
    // Written beside the old file and renamed over it only once every byte is
    // on disk: a failed write leaves the old scores whole.
    const std::string temporaryPath = fFilePath + ".tmp";
    std::FILE* stream = std::fopen(temporaryPath.c_str(), "w");
    if (stream == nullptr)
        return;
    mWriteFile(stream);
    bool written = std::fflush(stream) == 0 && !std::ferror(stream) && fsync(fileno(stream)) == 0;
    written = std::fclose(stream) == 0 && written;
    if (!written || std::rename(temporaryPath.c_str(), fFilePath.c_str()) != 0)
        std::remove(temporaryPath.c_str());
}

void tHighScoresHandler::mWriteFile(std::FILE* stream) const
{
    tHighScoreLine::mWriteText(stream, fNameLastEntered);
    for (std::size_t i = 0; i < fTables.size(); ++i) {
        std::fprintf(stream, "%u\n", static_cast<unsigned>(i));
        for (tHighScore* entry : *fTables[i])
            entry->mSave(stream);
    }
}

bool tHighScoresHandler::mScore1IsBetterThanScore2(int32_t score1, int32_t score2)
{
    return score1 > score2;
}

bool tHighScoresHandler::mQualifiesAsATopScore(int32_t score, uint32_t table) const
{
    if (table >= fTables.size())
        return false;
    const std::vector<tHighScore*>& entries = *fTables[table];
    return std::any_of(entries.begin(), entries.end(), [score](const tHighScore* entry) {
        return mScore1IsBetterThanScore2(score, entry->fScore);
    });
}

void tHighScoresHandler::mSubmitScore(tHighScore* entry, uint32_t table)
{
    if (entry == nullptr)
        return;
    if (table >= fTables.size()) {
        delete entry;
        return;
    }
    std::vector<tHighScore*>& entries = *fTables[table];
    // The first entry it beats, from the top: a new score goes below every
    // equal one already there.
    const auto beaten =
        std::find_if(entries.begin(), entries.end(), [entry](const tHighScore* old) {
            return mScore1IsBetterThanScore2(entry->fScore, old->fScore);
        });
    if (beaten == entries.end()) {
        delete entry;
        return;
    }

    std::string name = entry->fName;
    while (!name.empty() && name.back() == '\n')
        name.pop_back();
    // Whatever the player typed must fit one line of the file, or every later
    // field would shift.
    entry->fName = tHighScoreLine::mOneLine(name);
    fNameLastEntered = entry->fName;

    entries.insert(beaten, entry);
    while (entries.size() > fEntriesPerTable) {
        delete entries.back();
        entries.pop_back();
    }
    mSaveHighScores();
}

const std::vector<tHighScore*>* tHighScoresHandler::mHighScores(uint32_t table) const
{
    return table < fTables.size() ? fTables[table] : nullptr;
}

void tHighScoresHandler::mResetHighScores(uint32_t table)
{
    if (table >= fTables.size())
        return;
    for (tHighScore* entry : *fTables[table])
        entry->mReset();
    mSaveHighScores();
}

void tHighScoresHandler::mCleanUp()
{
    for (std::vector<tHighScore*>* table : fTables) {
        for (tHighScore* entry : *table)
            delete entry;
        delete table;
    }
    fTables.clear();
}

const char* tHighScoresHandler::mNameLastEntered() const
{
    return fNameLastEntered.c_str();
}

tHighScore* tHighScoresHandler::mNewHighScoreObject()
{
    return new tHighScore();
}

tHighScore* tHighScoresHandler::mNewEntry() const
{
    tHighScore* entry = fNewHighScoreObject();
    QUORV_ASSERT(entry != nullptr);
    return entry;
}
