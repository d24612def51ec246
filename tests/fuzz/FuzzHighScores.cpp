#include "FuzzFile.h"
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

struct tSnapshot
{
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
            snapshot.fTables.back().emplace_back(game->fName, game->fScore, game->fLevel, game->fDate);
        }
    }
    return snapshot;
}

}

// Whatever the file held, what was loaded must survive a save and a load
// unchanged: the file the game writes is one it reads back alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFile file(data, size, "high_scores.txt");
    tHighScoresHandler handler;
    handler.mInit(kTables, kEntriesPerTable, file.mFolder(), "A winner is you!",
                  tQuorvHighScore::mQuorvHighScoreObject);
    const tSnapshot loaded = Snapshot(handler);

    handler.mSaveHighScores();
    handler.mLoadHighScores(kTables);
    const tSnapshot reloaded = Snapshot(handler);
    if (!(loaded == reloaded)) {
        std::fprintf(stderr, "the tables changed in a save and a load\n");
        std::abort();
    }
    return 0;
}
