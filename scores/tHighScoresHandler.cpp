#include "tHighScoresHandler.h"

#include "QuorvAssert.h"
#include "tHighScoreLine.h"

#include "tPlayerFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

tHighScoresHandler theHighScores;

namespace {

// What `write` puts into a stream, as text: the file and its entries are
// compared and written whole.
std::string WrittenText(const std::function<void(std::FILE*)>& write)
{
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    QUORV_ASSERT(stream != nullptr);
    write(stream);
    std::fclose(stream);
    std::string result(text, size);
    std::free(text);
    return result;
}

} // namespace

tHighScoresHandler::tHighScoresHandler()
    : fEntriesPerTable(0),
      fNewHighScoreObject(&tHighScoresHandler::mNewHighScoreObject),
      fSavingRefused(false),
      fUnsaved(false),
      fToldNotSaved(false)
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
    fTablesInFile.assign(numTables, std::vector<std::string>());
    fSavingRefused = false;
    fUnsaved = false;

    std::FILE* stream = nullptr;
    const tPlayerFile::tOpening opening = tPlayerFile(fFilePath).mOpen(stream);
    if (opening != tPlayerFile::kOpened) {
        for (std::vector<tHighScore*>* table : fTables) {
            for (unsigned k = 0; k < fEntriesPerTable; ++k)
                table->push_back(mNewEntry());
        }
        // Only a first start writes the blank file: a file that exists but
        // cannot be read may still hold a player's scores.
        if (opening == tPlayerFile::kMissing)
            mSaveHighScores();
        else
            mRefuseUnopened(opening);
        return;
    }

    // A file that ends early leaves the remembered name and the entries' fields
    // as they are, so what it lacks stays at the values a missing file gives.
    // A damaged one shows what its fields read as, and is kept as it is.
    tHighScoreLine::mStartFile();
    char buffer[tHighScoreLine::kBufferSize];
    tHighScoreLine::mReadText(stream, buffer, fNameLastEntered);
    for (std::vector<tHighScore*>* table : fTables)
        mReadTable(stream, *table);
    mRefuseIfDamaged(stream);
    std::fclose(stream);
    mRememberTablesInFile();
}

// An empty file, as a write that failed in an older game could leave, holds
// nothing to lose.
bool tHighScoresHandler::mRefuseIfDamaged(std::FILE* stream)
{
    if (tHighScoreLine::mDamage().empty() || std::ftell(stream) == 0)
        return false;
    mRefuseSaving(fFilePath + " does not read as the game writes it (" + tHighScoreLine::mDamage()
                  + ")");
    return true;
}

void tHighScoresHandler::mReadTable(std::FILE* stream, std::vector<tHighScore*>& table) const
{
    // The position in the file decides the table, not the index written there.
    char buffer[tHighScoreLine::kBufferSize];
    tHighScoreLine::mRead(stream, buffer);
    for (unsigned k = 0; k < fEntriesPerTable; ++k) {
        tHighScore* entry = mNewEntry();
        entry->mLoad(stream);
        table.push_back(entry);
    }
}

void tHighScoresHandler::mSaveHighScores()
{
    mSave(kNoTable, tPlayerFile::kPlayingPatience);
}

void tHighScoresHandler::mSaveUnsaved()
{
    if (fUnsaved)
        mSave(kNoTable, tPlayerFile::kExitPatience);
}

void tHighScoresHandler::mSave(uint32_t tableTakenAsItIs, int lockPatience)
{
    if (fFilePath.empty() || fSavingRefused)
        return;
    fUnsaved = true;
    tPlayerFile file(fFilePath);
    switch (file.mLock(lockPatience)) {
    case tPlayerFile::kLocked: break;
    case tPlayerFile::kHeldElsewhere:
        mSayNotSaved("another program keeps the folder of " + fFilePath
                     + " locked; they are tried again at the next save and at exit");
        return;
    case tPlayerFile::kCannotLock: return;
    }
    std::FILE* stream = nullptr;
    const tPlayerFile::tOpening opening = file.mOpen(stream);
    switch (opening) {
    case tPlayerFile::kRefused:
    case tPlayerFile::kTooLarge: mRefuseUnopened(opening); return;
    case tPlayerFile::kOpened: {
        const bool merged = mMergeFile(stream, tableTakenAsItIs);
        std::fclose(stream);
        if (!merged)
            return;
        break;
    }
    case tPlayerFile::kMissing:
        // Whatever it held is gone; what this game holds is all there is.
        for (std::vector<std::string>& table : fTablesInFile)
            table.clear();
        break;
    }
    if (file.mIsReadOnly()) {
        mSayNotSaved(fFilePath + " is read-only");
        return;
    }
    if (file.mReplace(mFileText())) {
        mRememberTablesInFile();
        fUnsaved = false;
    }
}

// False, with nothing in memory changed, for a file that does not read as
// the game writes it.
bool tHighScoresHandler::mMergeFile(std::FILE* stream, uint32_t tableTakenAsItIs)
{
    // The remembered name stays this game's own: it saves right after a
    // submission, which makes its name the last one entered.
    tHighScoreLine::mStartFile();
    char buffer[tHighScoreLine::kBufferSize];
    std::string nameInFile;
    tHighScoreLine::mReadText(stream, buffer, nameInFile);
    std::vector<std::vector<tHighScore*>> inFile(fTables.size());
    for (std::vector<tHighScore*>& table : inFile)
        mReadTable(stream, table);
    if (mRefuseIfDamaged(stream)) {
        for (std::vector<tHighScore*>& table : inFile) {
            for (tHighScore* entry : table)
                delete entry;
        }
        return false;
    }

    for (uint32_t t = 0; t < fTables.size(); ++t) {
        std::vector<std::string> texts;
        for (tHighScore* entry : inFile[t])
            texts.push_back(mEntryText(entry));
        if (t == tableTakenAsItIs) {
            for (tHighScore* entry : inFile[t])
                delete entry;
        } else {
            mMergeTable(t, inFile[t], texts);
        }
        // Should the write fail, what the file holds now is what the next
        // save compares with, so this game's own entries are tried again.
        fTablesInFile[t] = texts;
    }
    return true;
}

// Entries are the same when they write the same lines. Equal entries count
// one by one, so two games that each entered the same name, score, level
// and date keep both.
void tHighScoresHandler::mMergeTable(uint32_t table, const std::vector<tHighScore*>& inFile,
                                     const std::vector<std::string>& inFileTexts)
{
    std::vector<tHighScore*>& entries = *fTables[table];

    std::vector<std::string> unmatched = fTablesInFile[table];
    std::vector<tHighScore*> known;
    std::vector<std::string> knownTexts;
    std::vector<tHighScore*> own;
    for (tHighScore* entry : entries) {
        std::string text = mEntryText(entry);
        const auto found = std::find(unmatched.begin(), unmatched.end(), text);
        if (found == unmatched.end()) {
            own.push_back(entry);
        } else {
            unmatched.erase(found);
            known.push_back(entry);
            knownTexts.push_back(std::move(text));
        }
    }

    // The file's table as it is now, keeping this game's objects for the
    // entries it already holds. What the file no longer has, another game
    // pushed out: it stays out.
    std::vector<tHighScore*> merged;
    for (std::size_t i = 0; i < inFile.size(); ++i) {
        tHighScore* entry = inFile[i];
        const auto found = std::find(knownTexts.begin(), knownTexts.end(), inFileTexts[i]);
        if (found == knownTexts.end()) {
            merged.push_back(entry);
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(found - knownTexts.begin());
        merged.push_back(known[k]);
        delete entry;
        known.erase(known.begin() + static_cast<std::ptrdiff_t>(k));
        knownTexts.erase(found);
    }
    for (tHighScore* entry : known)
        delete entry;

    // This game's own entries go in as they did when submitted.
    for (tHighScore* entry : own)
        mInsertRanked(merged, entry);
    entries = merged;
}

// Below every equal score, so an entry that beats none of a full table is
// deleted again with whatever else falls past the table's size.
void tHighScoresHandler::mInsertRanked(std::vector<tHighScore*>& entries, tHighScore* entry) const
{
    const auto beaten =
        std::find_if(entries.begin(), entries.end(), [entry](const tHighScore* other) {
            return mScore1IsBetterThanScore2(entry->fScore, other->fScore);
        });
    entries.insert(beaten, entry);
    while (entries.size() > fEntriesPerTable) {
        delete entries.back();
        entries.pop_back();
    }
}

void tHighScoresHandler::mRememberTablesInFile()
{
    for (std::size_t t = 0; t < fTables.size(); ++t) {
        fTablesInFile[t].clear();
        for (tHighScore* entry : *fTables[t])
            fTablesInFile[t].push_back(mEntryText(entry));
    }
}

void tHighScoresHandler::mRefuseUnopened(tPlayerFile::tOpening opening)
{
    mRefuseSaving(fFilePath
                  + (opening == tPlayerFile::kTooLarge ? " is larger than the game ever writes it"
                                                       : " cannot be read"));
}

void tHighScoresHandler::mRefuseSaving(const std::string& why)
{
    mSayNotSaved(why);
    fSavingRefused = true;
}

void tHighScoresHandler::mSayNotSaved(const std::string& why)
{
    if (!fToldNotSaved)
        std::fprintf(stderr, "High scores are not being saved: %s.\n", why.c_str());
    fToldNotSaved = true;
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

std::string tHighScoresHandler::mFileText() const
{
    return WrittenText([this](std::FILE* stream) { mWriteFile(stream); });
}

std::string tHighScoresHandler::mEntryText(tHighScore* entry)
{
    return WrittenText([entry](std::FILE* stream) { entry->mSave(stream); });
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
    if (!mQualifiesAsATopScore(entry->fScore, table)) {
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

    mInsertRanked(*fTables[table], entry);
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
    // A reset is meant: the blanks replace what the file holds for this table.
    mSave(table, tPlayerFile::kPlayingPatience);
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
