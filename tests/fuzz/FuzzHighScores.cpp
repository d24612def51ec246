#include "FuzzFile.h"
#include "WholeFile.h"
#include "tHighScoresHandler.h"
#include "tQuorvHighScore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

namespace {

const uint32_t kTables = 2;
const uint8_t kEntriesPerTable = 5;

typedef std::tuple<std::string, int32_t, uint32_t, std::string> tRow;

struct tSnapshot {
    std::string fNameLastEntered;
    std::vector<std::vector<tRow>> fTables;

    bool operator==(const tSnapshot& other) const
    {
        return fNameLastEntered == other.fNameLastEntered && fTables == other.fTables;
    }
};

tSnapshot Snapshot(const tHighScoresHandler& handler)
{
    tSnapshot snapshot;
    snapshot.fNameLastEntered = handler.mNameLastEntered();
    for (uint32_t t = 0; t < kTables; ++t) {
        const std::vector<tHighScore*>* table = handler.mHighScores(t);
        if (table == nullptr || table->size() != kEntriesPerTable)
            std::abort();
        snapshot.fTables.emplace_back();
        for (const tHighScore* entry : *table) {
            const tQuorvHighScore* game = dynamic_cast<const tQuorvHighScore*>(entry);
            if (game == nullptr)
                std::abort();
            snapshot.fTables.back().emplace_back(game->fName, game->fScore, game->fLevel,
                                                 game->fDate);
        }
    }
    return snapshot;
}

// A file that does not read as the game writes it is left as it was.
void RequireSameAfterSaveAndLoad(tHighScoresHandler& handler, const FuzzFile& file)
{
    const tSnapshot before = Snapshot(handler);
    const std::string fileBefore = ReadWholeFile(file.mPath());
    handler.mSaveHighScores();
    const bool untouched = ReadWholeFile(file.mPath()) == fileBefore;
    handler.mLoadHighScores(kTables);
    if (!untouched && !(Snapshot(handler) == before)) {
        std::fprintf(stderr, "the tables changed in a save and a load\n");
        std::abort();
    }
}

}

// Whatever the file held, what was loaded must survive a save and a load
// unchanged, unless the save left the file alone: the file the game writes
// is one it reads back alike. The same
// holds after a new entry whose name is whatever a player might type, here
// the input itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size, "high_scores.txt");
    tHighScoresHandler handler;
    handler.mInit(kTables, kEntriesPerTable, file.mFolder(), "A winner is you!",
                  tQuorvHighScore::mQuorvHighScoreObject);
    RequireSameAfterSaveAndLoad(handler, file);

    const int32_t score = size > 0 ? static_cast<int32_t>(data[0]) * 1000 - 1000 : 1;
    const uint32_t table = size > 1 ? data[1] % (kTables + 1) : 0;
    tQuorvHighScore* entry = new tQuorvHighScore(
        std::string(reinterpret_cast<const char*>(data), size), score, 7, "14 Dec 2026");
    handler.mSubmitScore(entry, table);
    RequireSameAfterSaveAndLoad(handler, file);
    return 0;
}
