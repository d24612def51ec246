/*
 * Checks that a high-score name is trimmed and cut to one line of at most 254 bytes. Each case
 * submits a score under the typed name to a fresh handler, then compares the table entry, the
 * remembered name, the whole file text, and what a second handler reads back.
 */
#include "ScoreFiles.h"

namespace {

class HighScoreName : public ScoreFolderTest {};

// A submitted name is stored, remembered and written as one line of at most
// 254 bytes, so every later field of the file stays on its own line.
TEST_F(HighScoreName, SubmittedNameFitsOneLine)
{
    const std::string e_acute = "\xC3\xA9";
    const std::string smile = "\xF0\x9F\x98\x80";
    const std::string x253(253, 'x'), x252(252, 'x'), x251(251, 'x'), x250(250, 'x');
    struct Case {
        const char* what;
        std::string typed;
        std::string kept;
    };
    // Trailing line feeds are dropped, inner line feeds and every carriage return become spaces,
    // and a NUL ends the name. 253 bytes plus a two-byte character make 255, so the character
    // goes; 252 plus two is 254 and stays. With 251 plus a four-byte character, it and the tail
    // go.
    const Case cases[] = {
        {"trailing line feeds", "Bob\n\n", "Bob"},
        {"only line feeds", "\n\n", ""},
        {"line feed inside", "a\nb\n", "a b"},
        {"carriage returns", "a\r\nb\r", "a  b "},
        {"NUL inside", std::string("ab\0cd", 5), "ab"},
        {"too long", std::string(300, 'x'), std::string(254, 'x')},
        {"two-byte character across the limit", x253 + e_acute, x253},
        {"two-byte character at the limit", x252 + e_acute, x252 + e_acute},
        {"four-byte character across the limit", x251 + smile + "tail", x251},
        {"four-byte character at the limit", x250 + smile + "tail", x250 + smile},
        {"plain", "Quorvale fan \xC3\xA9", "Quorvale fan \xC3\xA9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file gives each case a fresh start, so the file holds only that score.
        std::filesystem::remove(FilePath());
        tHighScoresHandler handler;
        Init(handler);
        handler.mSubmitScore(NewEntry(c.typed, 1000, 6, "14 Dec 2026"), 0);

        const EntryText expected{c.kept, 1000, 6, "14 Dec 2026"};
        EXPECT_EQ(Table(handler, 0)[0], expected);
        EXPECT_EQ(handler.mNameLastEntered(), c.kept);

        const std::vector<EntryText> arcade = {expected, kBlank, kBlank, kBlank, kBlank};
        EXPECT_EQ(ReadFile(), FileText(c.kept, arcade, BlankTable()));
        // A second handler reads the file back, which shows the name did not spill into the later
        // lines.
        tHighScoresHandler restarted;
        Init(restarted);
        EXPECT_EQ(Table(restarted, 0), arcade);
        EXPECT_EQ(restarted.mNameLastEntered(), c.kept);
    }
}

} // namespace
