/*
 * Builds high-score file text in the game's line layout and gives each test a fixture with its own
 * score folder and a handler pointed at it. It also turns a handler's tables back into plain
 * entries, so that a test can compare whole tables and get readable failure messages.
 */
#ifndef SCORE_FILES_H
#define SCORE_FILES_H

// Hand-written high-score files in a temporary folder for the score tests.

#include "TempFolder.h"
#include "WholeFile.h"
#include "tHighScoresHandler.h"
#include "tQuorvHighScore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

struct EntryText {
    std::string name;
    int32_t score;
    uint32_t level;
    std::string date;
};

// BlankTable fills all five places with this entry.
inline const EntryText kBlank{"No one", 0, 0, "-"};

// The file as the game writes it, line by line.
inline std::string FileText(const std::string& nameLastEntered,
                            const std::vector<EntryText>& arcade,
                            const std::vector<EntryText>& survival)
{
    std::ostringstream text;
    text << nameLastEntered << '\n';
    const std::vector<EntryText>* tables[] = {&arcade, &survival};
    for (unsigned i = 0; i < 2; ++i) {
        text << i << '\n';
        for (const EntryText& e : *tables[i])
            text << e.name << '\n' << e.score << '\n' << e.level << '\n' << e.date << '\n';
    }
    return text.str();
}

inline std::vector<EntryText> BlankTable()
{
    return std::vector<EntryText>(5, kBlank);
}

class ScoreFolderTest : public ::testing::Test {
protected:
    std::string FilePath() const { return folder + "/high_scores.txt"; }

    void WriteFile(const std::string& contents) const { WriteWholeFile(FilePath(), contents); }
    std::string ReadFile() const { return ReadWholeFile(FilePath()); }

    std::vector<std::string> FolderListing() const
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder))
            names.push_back(item.path().filename().string());
        return names;
    }

    void Init(tHighScoresHandler& handler) const
    {
        // Points the handler at this test's folder, the one FilePath reads and writes.
        handler.mInit(2, 5, folder, "A winner is you!", &tQuorvHighScore::mQuorvHighScoreObject);
    }

    TempFolder scoreFolder{"scores"};
    // Declared after scoreFolder, so it is set from a folder that already exists; members are
    // initialised in declaration order.
    const std::string folder = scoreFolder.mPath();
};

inline const tQuorvHighScore& Entry(const tHighScoresHandler& handler, uint32_t table, size_t k)
{
    // A dynamic_cast to a reference throws std::bad_cast if the entry is not a tQuorvHighScore,
    // and at() throws for an index past the table's end.
    return dynamic_cast<const tQuorvHighScore&>(*handler.mHighScores(table)->at(k));
}

// The table as the game would write it, so that whole tables compare in one go.
inline std::vector<EntryText> Table(const tHighScoresHandler& handler, uint32_t table)
{
    std::vector<EntryText> entries;
    for (size_t k = 0; k < handler.mHighScores(table)->size(); ++k) {
        const tQuorvHighScore& e = Entry(handler, table, k);
        entries.push_back({e.fName, e.fScore, e.fLevel, e.fDate});
    }
    return entries;
}

inline bool operator==(const EntryText& a, const EntryText& b)
{
    // Lets gtest's EXPECT_EQ compare whole tables; all four fields must match.
    return a.name == b.name && a.score == b.score && a.level == b.level && a.date == b.date;
}

inline std::ostream& operator<<(std::ostream& out, const EntryText& e)
{
    // PrintToString quotes the strings, so a trailing space or an empty name shows in a failure
    // message.
    return out << '{' << testing::PrintToString(e.name) << ", " << e.score << ", " << e.level
               << ", " << testing::PrintToString(e.date) << '}';
}

inline tQuorvHighScore* NewEntry(const std::string& name, int32_t score, uint32_t level = 1,
                                 const std::string& date = "14 Dec 2026")
{
    // Returned by raw pointer, so whoever receives it must delete it or hand it to something that
    // does.
    tQuorvHighScore* entry = new tQuorvHighScore();
    entry->fName = name;
    entry->fScore = score;
    entry->fLevel = level;
    entry->fDate = date;
    return entry;
}

#endif
