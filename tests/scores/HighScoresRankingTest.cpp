/*
 * Tests how scores are ranked and how tables change on submission. The tests check that
 * mScore1IsBetterThanScore2 means strictly greater, and that mQualifiesAsATopScore agrees with
 * what mSubmitScore does. They check that an out-of-range table index changes nothing, that the
 * handler deletes every entry it is given once it is no longer in a table, and that a reset blanks
 * one table and saves. Each submission test writes a known file, initialises a handler and
 * compares memory and file afterwards.
 */
#include "ScoreFiles.h"

#include <cstdint>

namespace {

TEST(HighScoreRanking, OnlyAStrictlyGreaterScoreIsBetter)
{
    struct Case {
        int32_t score1, score2;
        bool better;
    };
    // The extreme pairs check that the comparison holds at the ends of the int32_t range.
    const Case cases[] = {
        {1, 0, true},
        {0, 0, false},
        {-1, 0, false},
        {0, -1, true},
        {-5, -5, false},
        {400, 400, false},
        {INT32_MAX, INT32_MIN, true},
        {INT32_MIN, INT32_MAX, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tHighScoresHandler::mScore1IsBetterThanScore2(c.score1, c.score2), c.better)
            << c.score1 << " against " << c.score2;
    }
}

// B and C tie at 400, to test where an equal score is placed.
const std::vector<EntryText> kRanked = {
    {"A", 500, 9, "01 Jan 2026"}, {"B", 400, 8, "02 Jan 2026"}, {"C", 400, 7, "03 Jan 2026"},
    {"D", 300, 6, "04 Jan 2026"}, {"E", 100, 5, "05 Jan 2026"},
};
// Every submission goes to table 0, so table 1 must come through unchanged.
const std::vector<EntryText> kSurvival = {
    {"S", 70, 3, "06 Jan 2026"}, kBlank, kBlank, kBlank, kBlank,
};

class HighScoreSubmission : public ScoreFolderTest {};

// Qualification and submission must agree: a score enters exactly when it
// qualifies, below every equal score, pushing the last entry out; a refused
// one leaves the table, the remembered name and the file as they were.
TEST_F(HighScoreSubmission, NewScoreTakesItsRankOrIsRefused)
{
    // This level and date are what NewEntry with a name and a score gives in these tests.
    const EntryText N{"N", 0, 1, "14 Dec 2026"};
    auto with = [&](int32_t score) {
        EntryText e = N;
        e.score = score;
        return e;
    };
    struct Case {
        const char* what;
        std::vector<EntryText> before;
        int32_t score;
        std::vector<EntryText> after; // empty: refused
    };
    const std::vector<EntryText>& r = kRanked;
    // A tie goes below every equal score: 400 lands after C and pushes E out. Equalling the last
    // score, or 0 against blank entries that hold 0, is refused.
    const Case cases[] = {
        {"equal to the second and third", r, 400, {r[0], r[1], r[2], with(400), r[3]}},
        {"equal to the last", r, 100, {}},
        {"just above the last", r, 101, {r[0], r[1], r[2], r[3], with(101)}},
        {"best of all", r, 501, {with(501), r[0], r[1], r[2], r[3]}},
        {"below the last", r, 99, {}},
        {"1 against blanks", BlankTable(), 1, {with(1), kBlank, kBlank, kBlank, kBlank}},
        {"0 against blanks", BlankTable(), 0, {}},
        {"negative against blanks", BlankTable(), -1, {}},
        {"lowest score against blanks", BlankTable(), INT32_MIN, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string original = FileText("Old name", c.before, kSurvival);
        WriteFile(original);
        tHighScoresHandler handler;
        Init(handler);

        const bool accepted = !c.after.empty();
        // Qualification is asked before submitting and must predict the outcome.
        EXPECT_EQ(handler.mQualifiesAsATopScore(c.score, 0), accepted);
        handler.mSubmitScore(NewEntry("N", c.score), 0);

        EXPECT_EQ(Table(handler, 0), accepted ? c.after : c.before);
        EXPECT_EQ(Table(handler, 1), kSurvival);
        EXPECT_STREQ(handler.mNameLastEntered(), accepted ? "N" : "Old name");
        // The file is rewritten, with the new name, only when the score was accepted.
        EXPECT_EQ(ReadFile(), accepted ? FileText("N", c.after, kSurvival) : original);
    }
}

TEST_F(HighScoreSubmission, IndexWithoutTableChangesNothing)
{
    const std::string original = FileText("Old name", kRanked, kSurvival);
    WriteFile(original);
    tHighScoresHandler handler;
    Init(handler);

    // Index 2 is past the two tables. Qualifying, submitting and resetting there, and submitting a
    // null entry, must all leave everything as it was.
    EXPECT_FALSE(handler.mQualifiesAsATopScore(1000, 2));
    EXPECT_EQ(handler.mHighScores(2), nullptr);
    handler.mSubmitScore(NewEntry("N", 1000), 2);
    handler.mResetHighScores(2);
    handler.mSubmitScore(nullptr, 0);

    EXPECT_EQ(Table(handler, 0), kRanked);
    EXPECT_EQ(Table(handler, 1), kSurvival);
    EXPECT_STREQ(handler.mNameLastEntered(), "Old name");
    EXPECT_EQ(ReadFile(), original);
}

// Counts live entries, so that ownership faults show without a leak checker.
struct tCountedHighScore : tQuorvHighScore {
    // Number of entries alive; each constructor adds one and each destructor takes one away.
    static int alive;
    tCountedHighScore() { ++alive; }
    ~tCountedHighScore() override { --alive; }
    // Factory passed to mInit, so that loaded entries are counted too.
    static tHighScore* mNew() { return new tCountedHighScore(); }
};
int tCountedHighScore::alive = 0;

TEST_F(HighScoreSubmission, HandlerOwnsEveryEntryItIsGiven)
{
    WriteFile(FileText("Old name", kRanked, kSurvival));
    {
        tHighScoresHandler handler;
        handler.mInit(2, 5, folder, "A winner is you!", &tCountedHighScore::mNew);
        // Loading makes two tables of five, so 10 entries are alive.
        EXPECT_EQ(tCountedHighScore::alive, 10);

        handler.mSubmitScore(new tCountedHighScore(), 2);
        EXPECT_EQ(tCountedHighScore::alive, 10) << "an entry for a missing table is deleted";
        // A new entry's score does not beat the last score, 100, so it is refused and must be
        // deleted.
        handler.mSubmitScore(new tCountedHighScore(), 0);
        EXPECT_EQ(tCountedHighScore::alive, 10) << "a refused entry is deleted";

        auto* entry = new tCountedHighScore();
        entry->fScore = 450;
        // 450 ranks second, below 500 and above both 400s, and E is pushed out. The handler keeps
        // this very pointer rather than a copy.
        handler.mSubmitScore(entry, 0);
        EXPECT_EQ(tCountedHighScore::alive, 10) << "the entry pushed out is deleted";
        EXPECT_EQ(handler.mHighScores(0)->at(1), entry);

        // Reloading two tables builds 10 new entries and must free the 10 old ones.
        handler.mLoadHighScores(2);
        EXPECT_EQ(tCountedHighScore::alive, 10) << "reloading frees the old tables";
    }
    EXPECT_EQ(tCountedHighScore::alive, 0);
}

TEST_F(HighScoreSubmission, ResetBlanksOneTableAndSaves)
{
    WriteFile(FileText("Old name", kRanked, kSurvival));
    tHighScoresHandler handler;
    Init(handler);

    // The reset is saved at once, and the remembered name stays as it was.
    handler.mResetHighScores(0);

    EXPECT_EQ(Table(handler, 0), BlankTable());
    EXPECT_EQ(Table(handler, 1), kSurvival);
    EXPECT_EQ(ReadFile(), FileText("Old name", BlankTable(), kSurvival));
}

} // namespace
