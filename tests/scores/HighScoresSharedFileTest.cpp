// Several games sharing one high-score file: every save keeps what the others
// saved, and a save killed at any moment leaves the old file or the new one.

#include "ChildProcess.h"
#include "ScoreFiles.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/file.h>
#include <chrono>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

class SharedScoreFile : public ScoreFolderTest {
protected:
    // Names of the files in the folder other than the scores themselves.
    std::vector<std::string> StrayFiles() const
    {
        std::vector<std::string> names = FolderListing();
        names.erase(std::remove(names.begin(), names.end(), "high_scores.txt"), names.end());
        return names;
    }
};

const EntryText kOld{"Old", 500, 9, "01 Jan 2026"};

// Two games opened on the same file, each entering scores in turn: after
// each save the file, and the memory of the game that saved, hold both
// games' entries by the usual ranking.
TEST_F(SharedScoreFile, EachSaveKeepsWhatTheOtherGameSaved)
{
    const EntryText ann{"Ann", 300, 3, "14 Dec 2026"};
    const EntryText bo{"Bo", 300, 2, "14 Dec 2026"};
    const EntryText low{"Low", 100, 1, "13 Dec 2026"};
    struct Submission {
        int game;
        EntryText entry;
        uint32_t table;
    };
    struct Case {
        const char* what;
        std::vector<EntryText> before;
        std::vector<Submission> submissions;
        std::vector<EntryText> after; // table 0 in the file once all are in
    };
    const Case cases[] = {
        {"one entry each",
         {kOld, low, kBlank, kBlank, kBlank},
         {{0, ann, 0}, {1, bo, 0}},
         {kOld, ann, bo, low, kBlank}},
        {"the later of two equal scores goes below",
         {kOld, kBlank, kBlank, kBlank, kBlank},
         {{1, bo, 0}, {0, ann, 0}},
         {kOld, bo, ann, kBlank, kBlank}},
        // The entries both games loaded are in the file once, however often
        // either game saves.
        {"entries both games hold are not doubled",
         {kOld, low, kBlank, kBlank, kBlank},
         {{0, ann, 0}, {1, bo, 1}, {0, bo, 0}, {1, ann, 1}},
         {kOld, ann, bo, low, kBlank}},
        // Two different games that end with the same name, score, level and
        // date are two entries.
        {"the same entry from each game counts twice",
         {kOld, kBlank, kBlank, kBlank, kBlank},
         {{0, ann, 0}, {1, ann, 0}},
         {kOld, ann, ann, kBlank, kBlank}},
        // "Low" left the file when the first game's entries pushed it out;
        // the second game still shows it, but must not bring it back.
        {"an entry pushed out by another game stays out",
         {kOld, low, low, low, low},
         {{0, ann, 0}, {0, ann, 0}, {0, ann, 0}, {0, ann, 0}, {1, bo, 1}},
         {kOld, ann, ann, ann, ann}},
        {"a full table of better scores keeps the other game's entry out",
         {kOld, kOld, kOld, kOld, kBlank},
         {{0, ann, 0}, {1, bo, 0}},
         {kOld, kOld, kOld, kOld, ann}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(FileText("Old name", c.before, BlankTable()));
        tHighScoresHandler games[2];
        Init(games[0]);
        Init(games[1]);
        std::vector<EntryText> expectedTable1 = BlankTable();
        for (const Submission& s : c.submissions) {
            const EntryText& e = s.entry;
            games[s.game].mSubmitScore(NewEntry(e.name, e.score, e.level, e.date), s.table);
            tHighScoresHandler reader;
            Init(reader);
            EXPECT_EQ(Table(games[s.game], 0), Table(reader, 0)) << "memory is what was saved";
            EXPECT_EQ(Table(games[s.game], 1), Table(reader, 1));
            EXPECT_STREQ(reader.mNameLastEntered(), e.name.c_str());
            if (s.table == 1) {
                auto beaten =
                    std::find_if(expectedTable1.begin(), expectedTable1.end(),
                                 [&](const EntryText& old) { return e.score > old.score; });
                expectedTable1.insert(beaten, e);
                expectedTable1.pop_back();
            }
        }
        tHighScoresHandler reader;
        Init(reader);
        EXPECT_EQ(Table(reader, 0), c.after);
        EXPECT_EQ(Table(reader, 1), expectedTable1);
        EXPECT_EQ(StrayFiles(), std::vector<std::string>());
    }
}

// A game whose save failed keeps its entry in memory and saves it with its
// next one, merged with whatever another game saved in between. Tests run as
// root, so a file-size limit makes the save fail; it is set in a child
// process so that the test runner itself keeps writing.
TEST_F(SharedScoreFile, AnEntryWhoseSaveFailedIsSavedWithTheNext)
{
    const std::string original =
        FileText("Old name", {kOld, kBlank, kBlank, kBlank, kBlank}, BlankTable());
    WriteFile(original);
    const pid_t child = StartChild([&] {
        tHighScoresHandler first, second;
        Init(first);
        Init(second);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &limit);
        first.mSubmitScore(NewEntry("Ann", 300), 0);
        limit.rlim_cur = unlimited;
        setrlimit(RLIMIT_FSIZE, &limit);
        if (ReadFile() != original)
            _exit(2);
        second.mSubmitScore(NewEntry("Bo", 200), 0);
        first.mSubmitScore(NewEntry("Cy", 100), 0);
    });
    ASSERT_EQ(WaitForChild(child, std::chrono::seconds(30)), 0)
        << "the failed save left the old file";

    tHighScoresHandler reader;
    Init(reader);
    const std::vector<std::string> names = {Entry(reader, 0, 0).fName, Entry(reader, 0, 1).fName,
                                            Entry(reader, 0, 2).fName, Entry(reader, 0, 3).fName};
    EXPECT_EQ(names, (std::vector<std::string>{"Old", "Ann", "Bo", "Cy"}));
    EXPECT_EQ(StrayFiles(), std::vector<std::string>());
}

// Each game's entries in the file read back: the i-th entry of game g has
// the score 2i + g + 1, its level is i and its name the game's.
const char* const kGameNames[] = {"Ann", "Bo"};

bool IsGameEntry(const EntryText& e)
{
    if (e == kBlank)
        return true;
    const int game = (e.score - 1) % 2;
    return e.score > 0 && e.name == kGameNames[game]
           && e.score == static_cast<int32_t>(2 * e.level) + game + 1 && e.date == "-";
}

// The tables of a whole file in the game's form: 43 lines, each table's
// index line in its place.
bool ParseFile(const std::string& text, std::vector<EntryText> (&tables)[2])
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() != 43)
        return false;
    for (size_t t = 0; t < 2; ++t) {
        tables[t].clear();
        for (size_t k = 0; k < 5; ++k) {
            const size_t first = 2 + 21 * t + 4 * k;
            tables[t].push_back({lines[first], std::atoi(lines[first + 1].c_str()),
                                 static_cast<uint32_t>(std::atoi(lines[first + 2].c_str())),
                                 lines[first + 3]});
        }
    }
    return FileText(lines[0], tables[0], tables[1]) == text;
}

// Two real processes save in a tight loop while a third reads the file:
// every file read is whole, no score ever leaves a table except for a
// better one, and the last file holds the best five of both games.
TEST_F(SharedScoreFile, TwoGamesSavingAtOnceLoseNothing)
{
    const int kRounds = 150;
    pid_t games[2];
    for (int g = 0; g < 2; ++g) {
        games[g] = StartChild([&, g] {
            tHighScoresHandler handler;
            Init(handler);
            for (int i = 0; i < kRounds; ++i) {
                handler.mSubmitScore(NewEntry(kGameNames[g], 2 * i + g + 1, i, "-"), i % 2);
            }
        });
        ASSERT_GT(games[g], 0);
    }

    std::vector<EntryText> highest[2] = {BlankTable(), BlankTable()};
    int reads = 0;
    auto checkFile = [&] {
        if (!std::filesystem::exists(FilePath()))
            return;
        const std::string text = ReadFile();
        std::vector<EntryText> tables[2];
        ASSERT_TRUE(ParseFile(text, tables)) << text;
        for (uint32_t t = 0; t < 2; ++t) {
            const std::vector<EntryText>& table = tables[t];
            for (size_t k = 0; k < table.size(); ++k) {
                ASSERT_TRUE(IsGameEntry(table[k])) << table[k];
                ASSERT_GE(table[k].score, highest[t][k].score)
                    << "place " << k + 1 << " of table " << t << " lost " << highest[t][k];
                if (k > 0) {
                    ASSERT_LE(table[k].score, table[k - 1].score);
                }
            }
            highest[t] = table;
        }
        ++reads;
    };
    // The file is read again and again while the games save.
    int status[2] = {-1, -1};
    for (int g = 0; g < 2; ++g)
        status[g] = WaitForChild(games[g], std::chrono::seconds(60), [&] {
            if (HasFatalFailure())
                return false;
            checkFile();
            return true;
        });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(status[1], 0);
    checkFile();

    // Table t received the scores of rounds t, t + 2, ...: from both games,
    // the best five.
    for (uint32_t t = 0; t < 2; ++t) {
        std::vector<EntryText> best;
        for (int i = kRounds - 1; best.size() < 5; --i) {
            if (i % 2 != static_cast<int>(t))
                continue;
            for (int g = 1; g >= 0 && best.size() < 5; --g)
                best.push_back({kGameNames[g], 2 * i + g + 1, static_cast<uint32_t>(i), "-"});
        }
        EXPECT_EQ(highest[t], best) << "table " << t;
    }
    EXPECT_GT(reads, 1);
    EXPECT_EQ(StrayFiles(), std::vector<std::string>());
}

// Another program holds the folder's lock while two games enter a score:
// neither writes without it, and each says once that its scores are not
// saved yet. The games quit before the lock is free; their saves at exit
// wait for it and write both.
TEST_F(SharedScoreFile, ALockHeldElsewhereCostsNoScore)
{
    const std::string original =
        FileText("Old name", {kOld, kBlank, kBlank, kBlank, kBlank}, BlankTable());
    WriteFile(original);
    TempFolder logs("lock-logs");
    int locked[2], release[2], submitted[2], leave[2];
    for (int* channel : {locked, release, submitted, leave})
        ASSERT_EQ(pipe(channel), 0);
    auto await = [](int end) {
        char c;
        return read(end, &c, 1) == 1;
    };

    const pid_t holder = StartChild([&] {
        const int held = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (flock(held, LOCK_EX) != 0 || write(locked[1], "l", 1) != 1 || !await(release[0]))
            _exit(2);
    });
    ASSERT_TRUE(await(locked[0]));

    pid_t games[2];
    for (int g = 0; g < 2; ++g) {
        games[g] = StartChild([&, g] {
            const int errors = open(logs.mPath(kGameNames[g]).c_str(), O_WRONLY | O_CREAT, 0600);
            dup2(errors, STDERR_FILENO);
            tHighScoresHandler handler;
            Init(handler);
            handler.mSubmitScore(NewEntry(kGameNames[g], 300 - g), 0);
            if (write(submitted[1], "s", 1) != 1 || !await(leave[0]))
                _exit(2);
            handler.mSaveUnsaved();
        });
    }
    ASSERT_TRUE(await(submitted[0]));
    ASSERT_TRUE(await(submitted[0]));
    EXPECT_EQ(ReadFile(), original) << "written without the lock";

    // The games quit while the lock is still held, and wait for it at exit.
    for (int g = 0; g < 2; ++g)
        ASSERT_EQ(write(leave[1], "e", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(write(release[1], "r", 1), 1);
    EXPECT_EQ(WaitForChild(holder, std::chrono::seconds(30)), 0);
    for (int g = 0; g < 2; ++g)
        EXPECT_EQ(WaitForChild(games[g], std::chrono::seconds(30)), 0);
    for (int* channel : {locked, release, submitted, leave}) {
        close(channel[0]);
        close(channel[1]);
    }

    tHighScoresHandler reader;
    Init(reader);
    EXPECT_EQ(
        Table(reader, 0),
        (std::vector<EntryText>{
            kOld, {"Ann", 300, 1, "14 Dec 2026"}, {"Bo", 299, 1, "14 Dec 2026"}, kBlank, kBlank}));
    for (const char* game : kGameNames) {
        const std::string said = ReadWholeFile(logs.mPath(game));
        EXPECT_EQ(said.find("High scores are not being saved"),
                  said.rfind("High scores are not being saved"))
            << said;
        EXPECT_NE(said.find("locked"), std::string::npos) << said;
    }
    EXPECT_EQ(StrayFiles(), std::vector<std::string>());
}

// The file after the scores 1 to count were entered one by one into the
// arcade table under the name "P".
std::string FileAfter(int count)
{
    std::vector<EntryText> table = BlankTable();
    for (int k = 0; k < 5 && count - k >= 1; ++k)
        table[k] = {"P", count - k, static_cast<uint32_t>(count - k), "-"};
    return FileText(count > 0 ? "P" : "A winner is you!", table, BlankTable());
}

// A game that saves one better score after another is killed at random
// moments: the file is always the one the last finished save wrote or the
// one after it, and the temporary files of killed saves never pile up.
TEST_F(SharedScoreFile, KilledSavesLeaveTheOldFileOrTheNew)
{
    std::mt19937 random(18);
    int saved = 0;
    int kills = 0;
    for (int round = 0; round < 150; ++round) {
        const pid_t game = StartChild([&] {
            tHighScoresHandler handler;
            Init(handler);
            for (int32_t score = Entry(handler, 0, 0).fScore + 1;; ++score)
                handler.mSubmitScore(NewEntry("P", score, static_cast<uint32_t>(score), "-"), 0);
        });
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(game, SIGKILL);
        ASSERT_EQ(WaitForChild(game, std::chrono::seconds(30)), 128 + SIGKILL);
        ++kills;

        if (!std::filesystem::exists(FilePath())) {
            ASSERT_EQ(saved, 0) << "round " << round << ": the file vanished";
            continue;
        }
        const std::string text = ReadFile();
        int count = saved;
        while (count < saved + 10000 && FileAfter(count) != text)
            ++count;
        ASSERT_EQ(FileAfter(count), text) << "round " << round << ": a torn file";
        saved = count;
        ASSERT_LE(StrayFiles().size(), 1u) << "round " << round;
    }
    EXPECT_GT(saved, 0) << "no save finished in " << kills << " kills";

    tHighScoresHandler last;
    Init(last);
    last.mSubmitScore(NewEntry("P", saved + 1, static_cast<uint32_t>(saved + 1), "-"), 0);
    EXPECT_EQ(ReadFile(), FileAfter(saved + 1));
    EXPECT_EQ(StrayFiles(), std::vector<std::string>()) << "a save removes what killed ones left";
}

} // namespace
