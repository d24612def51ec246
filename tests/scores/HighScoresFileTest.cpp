/*
 * Tests how the high-score handler reads and writes high_scores.txt in its folder. Each test
 * prepares the folder on a ScoreFolderTest fixture and calls mInit, directly or through Init,
 * before anything else. It then submits, saves or reloads, and compares the tables, the remembered
 * name, the file bytes and the folder listing with text built by FileText. The cases cover a first
 * start, plain two-line entries, a restart, loading by line position and parsing number fields.
 * They also cover short, garbled, random and damaged files, a failed write, a missing folder, an
 * unreadable file and an empty folder argument.
 */
#include "ChildProcess.h"
#include "ScoreFiles.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

class HighScoreFile : public ScoreFolderTest {};

const char kFirstFile[] =
    "A winner is you!\n"
    "0\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "1\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n";

TEST_F(HighScoreFile, FirstStartCreatesBlankTablesAndTheFile)
{
    // The folder is given with and without a trailing slash; both must lead to the one file
    // high_scores.txt.
    for (const std::string& given : {folder, folder + "/"}) {
        // Removing the file makes each pass a first start; otherwise the second pass would load
        // what the first one wrote.
        std::filesystem::remove(FilePath());
        tHighScoresHandler handler;
        // Two tables of five entries; the factory decides which entry type is made, and with it
        // how many lines each entry takes in the file.
        handler.mInit(2, 5, given, "A winner is you!", &tQuorvHighScore::mQuorvHighScoreObject);

        EXPECT_EQ(ReadFile(), kFirstFile);
        // With no file to read, the default name passed to mInit becomes the remembered name.
        EXPECT_STREQ(handler.mNameLastEntered(), "A winner is you!");
        EXPECT_EQ(Table(handler, 0), BlankTable());
        EXPECT_EQ(Table(handler, 1), BlankTable());
        // The first start leaves only the score file, with no temporary files beside it.
        EXPECT_EQ(FolderListing(), std::vector<std::string>{"high_scores.txt"});
    }
}

TEST_F(HighScoreFile, PlainEntriesWriteTwoLinesEach)
{
    tHighScoresHandler handler;
    // With a null factory the entries are plain tHighScore, each written as a name line and a
    // score line.
    handler.mInit(2, 5, folder, "Nobody yet", nullptr);

    std::string blankTable;
    for (int k = 0; k < 5; ++k)
        blankTable += "No one\n0\n";
    EXPECT_EQ(ReadFile(), "Nobody yet\n0\n" + blankTable + "1\n" + blankTable);
    const tHighScore& first = *handler.mHighScores(0)->at(0);
    // The typeid check shows a plain entry was made, not a derived one.
    EXPECT_EQ(typeid(first), typeid(tHighScore));
}

TEST_F(HighScoreFile, ScoresSurviveARestart)
{
    {
        tHighScoresHandler handler;
        Init(handler);
        handler.mSubmitScore(NewEntry("Ann", 300, 4, "01 Feb 2026"), 0);
        handler.mSubmitScore(NewEntry("Bo", 300, 2, "02 Feb 2026"), 0);
        handler.mSubmitScore(NewEntry("Cy", 900, 7, "03 Feb 2026"), 1);
    }
    // Bo ties Ann at 300 and so ranks below her. The name line is Cy's, because the last
    // submission sets it even for table 1.
    const std::vector<EntryText> arcade = {
        {"Ann", 300, 4, "01 Feb 2026"}, {"Bo", 300, 2, "02 Feb 2026"}, kBlank, kBlank, kBlank};
    const std::vector<EntryText> survival = {
        {"Cy", 900, 7, "03 Feb 2026"}, kBlank, kBlank, kBlank, kBlank};
    EXPECT_EQ(ReadFile(), FileText("Cy", arcade, survival));
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"high_scores.txt"});

    tHighScoresHandler again;
    Init(again);
    EXPECT_STREQ(again.mNameLastEntered(), "Cy");
    EXPECT_EQ(Table(again, 0), arcade);
    EXPECT_EQ(Table(again, 1), survival);
}

// What the file says decides, whatever the index lines claim; what lies
// beyond the last needed line is never read and vanishes at the next save.
TEST_F(HighScoreFile, LoadsByPositionAndSavesTheGameForm)
{
    const std::vector<EntryText> arcade = {
        {"Ann", 300, 4, "01 Feb 2026"}, kBlank, kBlank, kBlank, kBlank};
    const std::vector<EntryText> survival = {
        kBlank, kBlank, kBlank, kBlank, {"Zed", 5, 1, "03 Feb 2026"}};
    std::string text = FileText("Ann", arcade, survival);
    // The first "\n0\n" is the arcade index line after the name; it becomes 7, as the assertion
    // below confirms.
    text.replace(text.find("\n0\n") + 1, 1, "7");
    // "-\n1\n" first matches at the date of the last arcade blank followed by the survival index
    // line, so that index becomes "lies".
    text.replace(text.find("-\n1\n") + 2, 1, "lies");
    ASSERT_EQ(text.substr(0, 14), "Ann\n7\nAnn\n300\n");

    // One pass appends lines the loader must ignore. The other drops the final line feed, so Zed's
    // date is the last line without one.
    for (const std::string& tail : {std::string("extra\nlines\n"), std::string()}) {
        std::string file = text + tail;
        if (tail.empty())
            file.pop_back(); // the last line without its line feed
        WriteFile(file);
        tHighScoresHandler handler;
        Init(handler);
        EXPECT_EQ(Table(handler, 0), arcade);
        EXPECT_EQ(Table(handler, 1), survival);
        EXPECT_EQ(ReadFile(), file) << "loading writes nothing";

        handler.mSaveHighScores();
        // Saving writes the real index lines and drops any tail, so both passes end with the same
        // text.
        EXPECT_EQ(ReadFile(), FileText("Ann", arcade, survival));
    }
}

TEST_F(HighScoreFile, NumberFieldsReadTheIntegerAtTheStartOfTheLine)
{
    struct Case {
        const char* line;
        int32_t score;
        uint32_t level;
    };
    // The cases show leading blanks skipped, trailing junk ignored, a plus sign accepted and no
    // number read as 0. The score is clamped to the int32_t range. The level wraps negatives, so
    // -12 gives 4294967296 - 12 = 4294967284, and it clamps large values at UINT32_MAX.
    const Case cases[] = {
        {"42", 42, 42},
        {"  \t42abc", 42, 42},
        {"+7", 7, 7},
        {"-12", -12, 4294967284u},
        {"abc", 0, 0},
        {"", 0, 0},
        {"- 5", 0, 0},
        {"2147483647", INT32_MAX, 2147483647u},
        {"-2147483648", INT32_MIN, 2147483648u},
        {"4294967295", INT32_MAX, UINT32_MAX},
        {"99999999999999999999999", INT32_MAX, UINT32_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // One four-line entry in which the case line serves as both the score line and the level
        // line.
        const std::string text = std::string("Ann\n") + c.line + "\n" + c.line + "\ndate\n";
        // fmemopen gives a read-only FILE over the string, so mLoad is tested without the handler
        // or the folder.
        std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
        ASSERT_NE(stream, nullptr);
        tQuorvHighScore entry;
        entry.mLoad(stream);
        std::fclose(stream);
        EXPECT_EQ(entry.fScore, c.score);
        EXPECT_EQ(entry.fLevel, c.level);
        EXPECT_EQ(entry.fDate, "date");
    }
}

// Whatever a file holds, loading gives full tables of the game's entries
// with a one-line name, and saving then loading again gives the same.
class UnreliableScoreFile : public ScoreFolderTest {
protected:
    // Checks what must hold after loading any bytes. There must be five tQuorvHighScore entries
    // per table and a name with no CR or LF of at most 254 bytes. A save followed by a reload must
    // then give the same name and tables. An ASSERT here returns only from this helper.
    void ExpectStableThroughSave(const std::string& contents)
    {
        WriteFile(contents);
        tHighScoresHandler first;
        Init(first);
        for (uint32_t t = 0; t < 2; ++t) {
            ASSERT_EQ(first.mHighScores(t)->size(), 5u);
            for (const tHighScore* entry : *first.mHighScores(t))
                ASSERT_NE(dynamic_cast<const tQuorvHighScore*>(entry), nullptr);
        }
        const std::string name = first.mNameLastEntered();
        EXPECT_EQ(name.find_first_of("\r\n"), std::string::npos);
        EXPECT_LE(name.size(), 254u);
        first.mSaveHighScores();

        tHighScoresHandler second;
        Init(second);
        EXPECT_EQ(second.mNameLastEntered(), name);
        EXPECT_EQ(Table(second, 0), Table(first, 0));
        EXPECT_EQ(Table(second, 1), Table(first, 1));
    }

    // The tables and name after loading the file.
    std::vector<EntryText> LoadedTable(const std::string& contents, uint32_t table,
                                       std::string* name = nullptr)
    {
        // Each call overwrites the file and loads with a new handler, so calls do not affect each
        // other.
        WriteFile(contents);
        tHighScoresHandler handler;
        Init(handler);
        if (name != nullptr)
            *name = handler.mNameLastEntered();
        return Table(handler, table);
    }
};

TEST_F(UnreliableScoreFile, ShortFilesKeepBlanksForWhatIsMissing)
{
    // The file ends after Ann's score, so her level and date keep the blank values 0 and "-".
    const EntryText annOnly{"Ann", 12, 0, "-"};
    struct Case {
        const char* what;
        std::string contents;
        std::string name;
        std::vector<EntryText> arcade;
    };
    const Case cases[] = {
        {"empty", "", "A winner is you!", BlankTable()},
        {"name only", "Bob\n", "Bob", BlankTable()},
        {"name without line feed", "Bob", "Bob", BlankTable()},
        {"ends inside an entry",
         "Bob\n0\nAnn\n12\n",
         "Bob",
         {annOnly, kBlank, kBlank, kBlank, kBlank}},
        {"empty name line", "\n0\nAnn\n12", "", {annOnly, kBlank, kBlank, kBlank, kBlank}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string name;
        EXPECT_EQ(LoadedTable(c.contents, 0, &name), c.arcade);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(LoadedTable(c.contents, 1), BlankTable());
        EXPECT_EQ(ReadFile(), c.contents) << "loading writes nothing";
        ExpectStableThroughSave(c.contents);
    }
}

// Overlong lines, NUL bytes and carriage returns must not move any field onto
// another line, neither when read nor when written back.
TEST_F(UnreliableScoreFile, GarbageLinesStayInTheirFields)
{
    // Both fields exceed 254 bytes and are expected cut to 254 on load.
    const std::string longName(300, 'n');
    const std::string longDate(1000, 'd');
    std::string contents =
        FileText("Bob", {{longName, 7, 3, longDate}, kBlank, kBlank, kBlank, kBlank},
                 {{"Ann", 9, 2, "x"}, kBlank, kBlank, kBlank, kBlank});
    // Table 1's name becomes A, NUL, n, CR, n. The name is read only up to the NUL, while the rest
    // of the line is still consumed, so the score line that follows stays 9.
    contents.replace(contents.find("Ann"), 3, std::string("A\0n\rn", 5));
    // The carriage returns inside the name line come back as spaces, giving "B o b".
    contents.replace(0, 3, "B\ro\rb");

    std::string name;
    EXPECT_EQ(LoadedTable(contents, 0, &name)[0],
              (EntryText{std::string(254, 'n'), 7, 3, std::string(254, 'd')}));
    EXPECT_EQ(name, "B o b");
    EXPECT_EQ(LoadedTable(contents, 1)[0], (EntryText{"A", 9, 2, "x"}));
    ExpectStableThroughSave(contents);
}

TEST_F(UnreliableScoreFile, RandomFilesLoadSaveAndLoadTheSame)
{
    const std::string pieces[] = {
        "",
        "0",
        "-1",
        "+12",
        "4294967296",
        "-99999999999",
        "No one",
        "\r",
        "\xC3\xA9",
        "\xF0\x9F\x98",
        std::string(1, '\0'),
        std::string(253, 'x'),
        std::string(400, 'y'),
        " 7 ",
        "\xFF\xFE",
        "-",
    };
    // The fixed seed makes each round repeat exactly when a failure has to be reproduced.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::string contents;
        const int lines = std::uniform_int_distribution<int>(0, 50)(random);
        for (int k = 0; k < lines; ++k) {
            const int parts = std::uniform_int_distribution<int>(1, 3)(random);
            for (int p = 0; p < parts; ++p)
                contents +=
                    pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
            // One line in ten gets no line feed, so its pieces run on into the next line.
            if (std::uniform_int_distribution<int>(0, 9)(random) != 0)
                contents += '\n';
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        ExpectStableThroughSave(contents);
        // The loop stops at the first failing round, so only that round is reported.
        if (HasFailure())
            break;
    }
}

// A file whose lines do not read as the game writes them is never written
// over: whatever the game did not understand would be lost. Names are any
// bytes that fit one line; numbers and dates must be what their fields hold.
TEST_F(HighScoreFile, ADamagedFileIsKeptAndAnOddOneSaved)
{
    const std::string game = FileText(
        "Ann",
        {{"Ann", 500, 7, "01 Dec 2026"}, {"Bo", 400, 6, "02 Dec 2026"}, kBlank, kBlank, kBlank},
        BlankTable());
    // Replaces only the first occurrence of from in the well-formed file.
    auto edited = [&game](const std::string& from, const std::string& to) {
        std::string text = game;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Replaces every line feed, for the line-ending cases.
    auto everyLineEnd = [&game](const std::string& end) {
        std::string text;
        for (char c : game)
            text += c == '\n' ? end : std::string(1, c);
        return text;
    };
    struct Case {
        const char* what;
        std::string contents;
        const char* bo; // null: the file is damaged; else Bo's name as read
    };
    const Case cases[] = {
        {"a stray line at the top", "# my scores\n" + game, nullptr},
        {"a line deleted", edited("02 Dec 2026\n", ""), nullptr},
        {"a score with words", edited("\n500\n", "\n500 points\n"), nullptr},
        {"a level below zero", edited("500\n7\n", "500\n-7\n"), nullptr},
        {"a score beyond 32 bits", edited("\n500\n", "\n5000000000\n"), nullptr},
        {"a date that is no date", edited("01 Dec 2026", "yesterday"), nullptr},
        {"a NUL in a name", edited("Bo\n", std::string("B\0o\n", 4)), nullptr},
        {"a name longer than a line", edited("Bo\n", std::string(300, 'o') + "\n"), nullptr},
        {"a carriage return inside a line", edited("Bo\n", "B\ro\n"), nullptr},
        {"too few lines", game.substr(0, game.size() - 4), nullptr},
        {"carriage returns alone as line ends", everyLineEnd("\r"), nullptr},

        {"CR LF line ends", everyLineEnd("\r\n"), "Bo"},
        {"blanks and signs around numbers", edited("\n400\n", "\n +400\t\n"), "Bo"},
        {"a name that is not UTF-8", edited("Bo\n", "B\xF6\n"), "B\xF6"},
        {"a name that looks like a date", edited("Bo\n", "02 Dec 2026\n"), "02 Dec 2026"},
        {"an empty name", edited("Bo\n", "\n"), ""},
        {"a date in another language",
         edited("02 Dec 2026",
                "02 d\xC3\xA9"
                "c. 2026"),
         "Bo"},
        {"index lines that lie", edited("-\n1\n", "-\nlies\n"), "Bo"},
        {"lines after the last", game + "my notes\n", "Bo"},
        {"no line feed at the end", game.substr(0, game.size() - 1), "Bo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(c.contents);
        tHighScoresHandler handler;
        Init(handler);
        // Table 1 is blank, so 900 always ranks first, whether the file was accepted or not.
        handler.mSubmitScore(NewEntry("New", 900), 1);
        EXPECT_EQ(Entry(handler, 1, 0).fName, "New") << "the game plays on";
        if (c.bo == nullptr) {
            // For a damaged file the submission stays in memory, and the file must be left byte
            // for byte.
            EXPECT_EQ(ReadFile(), c.contents);
            continue;
        }
        EXPECT_EQ(Entry(handler, 0, 1).fName, c.bo);
        // A fresh handler loads what the submission saved, which must match the tables in memory.
        tHighScoresHandler reader;
        Init(reader);
        EXPECT_EQ(Table(reader, 0), Table(handler, 0));
        EXPECT_EQ(Table(reader, 1), Table(handler, 1));
    }
}

// Tests run as root, so only a file-size limit makes the write fail for real;
// it is set in a child process so that the test runner itself keeps writing.
TEST_F(HighScoreFile, FailedWriteLeavesTheOldFileWhole)
{
    const std::vector<EntryText> arcade = {
        {"Ann", 300, 4, "01 Feb 2026"}, kBlank, kBlank, kBlank, kBlank};
    const std::string original = FileText("Ann", arcade, BlankTable());
    WriteFile(original);

    // The child inherits the written file and the fixture's folder path.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // With SIGXFSZ ignored, growing past the limit fails the write instead of killing the
        // child.
        signal(SIGXFSZ, SIG_IGN);
        // Sixteen bytes is less than a whole file, so no save can finish.
        const rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        tHighScoresHandler handler;
        Init(handler);
        handler.mSubmitScore(NewEntry("Bo", 500), 0);
        const bool accepted = handler.mHighScores(0)->at(0)->fName == "Bo";
        // _exit ends the child without returning into the test runner or running exit handlers;
        // its status reports whether the entry was kept in memory.
        _exit(accepted ? 0 : 1);
    }
    EXPECT_EQ(WaitForChild(child, std::chrono::seconds(30)), 0)
        << "the child's submission was accepted in memory";

    // The failed save left the old bytes, and no temporary file remains.
    EXPECT_EQ(ReadFile(), original);
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"high_scores.txt"});
}

TEST_F(HighScoreFile, MissingFolderKeepsScoresInMemoryOnly)
{
    const std::string missing = folder + "/not-made";
    tHighScoresHandler handler;
    handler.mInit(2, 5, missing, "A winner is you!", &tQuorvHighScore::mQuorvHighScoreObject);
    handler.mSubmitScore(NewEntry("Ann", 10), 1);

    EXPECT_EQ(Table(handler, 1)[0], (EntryText{"Ann", 10, 1, "14 Dec 2026"}));
    // The handler does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(HighScoreFile, UnreadableFileIsNotReplacedAtStartUp)
{
    // A link that points at itself exists but can never be opened.
    std::filesystem::create_symlink("high_scores.txt", FilePath());
    tHighScoresHandler handler;
    Init(handler);

    EXPECT_EQ(Table(handler, 0), BlankTable());
    // Startup must leave the link in place rather than write a new file over it.
    EXPECT_TRUE(std::filesystem::is_symlink(FilePath()));
    EXPECT_EQ(FolderListing(), std::vector<std::string>{"high_scores.txt"});
}

TEST(HighScoreFileDeathTest, FolderMustBeGiven)
{
    // The threadsafe style runs the death statement in a freshly started copy of the test binary.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tHighScoresHandler handler;
    // The parentheses are escaped because the expected message is matched as a regular expression.
    EXPECT_DEATH(handler.mInit(2, 5, "", "A winner is you!", nullptr),
                 "failed assertion `!folder.empty\\(\\)'");
}

} // namespace
