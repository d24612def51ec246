// What the board paints, read back from the X server: the grid, the walls, the
// bonds, the atoms and blocks, the reticle and the screens; and the texts of
// the three screens that carry them.

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

#include <wx/dcmemory.h>

using namespace boardtest;

namespace {

wxColour const kGridGrey(192, 192, 192);
wxColour const kWallRed(255, 0, 0);
wxColour const kBondCentre(212, 212, 212);

bool Dark(wxColour const& c)
{
    return c.Red() < 100 && c.Green() < 100 && c.Blue() < 100;
}

class BoardPaintTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        theHighScores.mResetHighScores(0);
        theHighScores.mResetHighScores(1);
    }

    int const w = Square().x;
    int const h = Square().y;

    // The top-left pixel of a square.
    wxPoint At(int column, int row) const { return wxPoint(column * w, row * h); }

    // The text pixels of a screen's text operation, drawn on white: the dark
    // pixels of the returned image.
    wxImage TextAlone(void (QuorvBoard::*draw)(wxDC&))
    {
        // Through a local: GCC 12's undefined-behaviour sanitizer checks a
        // base-class member on the left of ->* at a wrong address.
        QuorvBoard* const view = board;
        wxBitmap bitmap(view->GetClientSize());
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            (view->*draw)(dc);
        }
        return bitmap.ConvertToImage();
    }

    // Every pixel that is dark in the text alone is dark on the screen too.
    static int TextPixelsMissing(wxImage const& screen, wxImage const& text, int* textPixels)
    {
        int missing = 0;
        *textPixels = 0;
        for (int y = 0; y < text.GetHeight(); ++y)
            for (int x = 0; x < text.GetWidth(); ++x)
                if (text.GetRed(x, y) < 40 && text.GetGreen(x, y) < 40 && text.GetBlue(x, y) < 40) {
                    ++*textPixels;
                    if (!Dark(Pixel(screen, x, y)))
                        ++missing;
                }
        return missing;
    }

    // The dark pixels' bounding box.
    static wxRect DarkBox(wxImage const& image)
    {
        int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (Dark(Pixel(image, x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
    }

    static wxSize Extent(int size, bool underlined, wxString const& text)
    {
        wxBitmap bitmap(10, 10);
        wxMemoryDC dc(bitmap);
        dc.SetFont(wxFont(size, wxFONTFAMILY_DECORATIVE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                          underlined, wxEmptyString));
        return dc.GetTextExtent(text);
    }

    // Five entries in each table, the longest name last.
    static void FillTables()
    {
        for (int table = 0; table < 2; ++table)
            for (int i = 0; i < 5; ++i)
                theHighScores.mSubmitScore(
                    new tQuorvHighScore(wxString::Format("Player %d", i).utf8_string(),
                                        1000 * (5 - i) + table, i + 1, "14 Dec 2026"),
                    table);
    }
};

TEST_F(BoardPaintTest, GridBorderAndWallsOfAFreshLevel)
{
    NewGame();
    wxImage const screen = GrabWindow(board);
    ASSERT_TRUE(screen.IsOk());

    EXPECT_EQ(Pixel(screen, 5 * w + w / 2, 2 * h + h / 2), *wxWHITE) << "inside an empty square";
    EXPECT_EQ(Pixel(screen, 5 * w, 2 * h + h / 2), kGridGrey) << "a vertical grid line";
    EXPECT_EQ(Pixel(screen, 5 * w + w / 2, 2 * h), kGridGrey) << "a horizontal grid line";
    EXPECT_EQ(Pixel(screen, 0, 4 * h + h / 2), kGridGrey) << "the border";
    EXPECT_EQ(Pixel(screen, 10 * w - 1, 4 * h + h / 2), kGridGrey) << "the border";

    // The wall between (3, 4) and (4, 4) stands on the left edge of (4, 4);
    // the one between (3, 4) and (3, 5) on the top edge of (3, 5); the one
    // between (6, 1) and (7, 2) is drawn nowhere.
    for (int dx = -1; dx <= 1; ++dx)
        EXPECT_EQ(Pixel(screen, 4 * w + dx, 4 * h + h / 2), kWallRed) << dx;
    EXPECT_EQ(Pixel(screen, 4 * w, 3 * h + h / 2), kGridGrey) << "only its own edge";
    for (int dy = -1; dy <= 1; ++dy)
        EXPECT_EQ(Pixel(screen, 3 * w + w / 2, 5 * h + dy), kWallRed) << dy;
    for (wxPoint const& p : {wxPoint(7 * w, h + h / 2), wxPoint(7 * w, 2 * h + h / 2),
                             wxPoint(6 * w + w / 2, 2 * h), wxPoint(7 * w + w / 2, 2 * h)})
        EXPECT_EQ(Pixel(screen, p.x, p.y), kGridGrey) << p.x << "," << p.y;

    // Named right to left and bottom to top: (6, 8) then (5, 8) is still the
    // left edge of (6, 8); (3, 8) then (3, 7) the top edge of (3, 8).
    EXPECT_EQ(Pixel(screen, 6 * w, 8 * h + h / 2), kWallRed);
    EXPECT_EQ(Pixel(screen, 5 * w, 8 * h + h / 2), kGridGrey);
    EXPECT_EQ(Pixel(screen, 3 * w + w / 2, 8 * h), kWallRed);
    EXPECT_EQ(Pixel(screen, 3 * w + w / 2, 7 * h), kGridGrey);
}

TEST_F(BoardPaintTest, AtomsAndBlocksAtTheirSquares)
{
    NewGame();
    Place({{2, 2}});
    wxImage const screen = GrabWindow(board);
    ASSERT_TRUE(screen.IsOk());

    int compared = 0;
    EXPECT_EQ(Differences(screen, QuorvCanvas::atomImages[1], At(2, 2), &compared), 0)
        << "a two-bond atom with no bond filled";
    EXPECT_GT(compared, 0);

    wxBitmap* block = QuorvCanvas::mLoadBitmap("atom_block.png");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(Differences(screen, *block, At(9, 8), &compared), 0) << "the level's block";
    EXPECT_GT(compared, 0);
    delete block;
}

TEST_F(BoardPaintTest, ABondRunsBetweenTheCentresOfItsSquaresAndTheOfferedBondMoves)
{
    NewGame();
    Place({{1, 0}, {0, 1}, {2, 1}});
    // Three neighbours with free bonds and two bonds to give: a choice,
    // offered first to the left-hand neighbour.
    Place({{1, 1}});
    ASSERT_TRUE(theGame.mAtomNeedsBondSet());
    wxImage screen = GrabWindow(board);
    ASSERT_TRUE(screen.IsOk());
    EXPECT_EQ(Pixel(screen, w, h + h / 2), kBondCentre) << "offered to (0, 1)";
    EXPECT_NE(Pixel(screen, w + w / 2, h), kBondCentre);

    ManualClock::mAdvance(1001);
    Idle(board);
    screen = GrabWindow(board);
    EXPECT_NE(Pixel(screen, w, h + h / 2), kBondCentre);
    EXPECT_EQ(Pixel(screen, w + w / 2, h), kBondCentre) << "offered to (1, 0)";

    // The five strokes, lightest and narrowest on top: 3 pixels of the
    // lightest grey across the line.
    EXPECT_EQ(Pixel(screen, w + w / 2 - 1, h), kBondCentre);
    EXPECT_EQ(Pixel(screen, w + w / 2 + 1, h), kBondCentre);
    EXPECT_NE(Pixel(screen, w + w / 2 + 3, h), kBondCentre);
}

TEST_F(BoardPaintTest, TheReticleFollowsTheSettingAndLiesUnderEveryScreen)
{
    wxBitmap* reticle = QuorvCanvas::mLoadBitmap("reticle.png");
    ASSERT_NE(reticle, nullptr);
    NewGame();
    Mouse(wxEVT_MOTION, 6 * w + 2, 6 * h + 2);

    int compared = 0;
    wxImage screen = GrabWindow(board);
    EXPECT_GT(Differences(screen, *reticle, At(6, 6), &compared), compared / 2) << "setting off";

    QuorvPreferences::useReticle = true;
    screen = GrabWindow(board);
    EXPECT_EQ(Differences(screen, *reticle, At(6, 6), &compared), 0) << "setting on";
    EXPECT_GT(compared, 0);

    // On the paused screen the screen picture lies over the reticle.
    Key('p');
    screen = GrabWindow(board);
    wxBitmap* paused = QuorvCanvas::mLoadBitmap("game_paused.png");
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(Differences(screen, *paused, wxPoint(0, 0)), 0);
    delete paused;
    delete reticle;
}

TEST_F(BoardPaintTest, EachScreenPictureCoversTheBoardFromItsTopLeftCorner)
{
    struct Case {
        char const* file;
        std::function<void()> show;
        void (QuorvBoard::*text)(wxDC&);
    };
    Case const cases[] = {
        {"title.png", [&] { board->DisplayMainMenu(); }, nullptr},
        {"help.png", [&] { board->DisplayHelp(); }, nullptr},
        {"high_scores.png", [&] { board->DisplayHighScores(); }, &QuorvBoard::DrawHighScoresText},
        {"game_paused.png",
         [&] {
             NewGame();
             Key('p');
         },
         nullptr},
        {"level_completed.png",
         [&] {
             NewGame();
             Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
         },
         &QuorvBoard::DrawLevelCompletedText},
    };
    for (Case const& c : cases) {
        BackToTitle();
        c.show();
        wxBitmap* picture = QuorvCanvas::mLoadBitmap(c.file);
        ASSERT_NE(picture, nullptr) << c.file;

        // The picture buttons lie over the board, and text over some
        // screens: neither is the screen picture.
        wxImage const text = c.text ? TextAlone(c.text) : wxImage();
        wxPoint const origin = board->GetPosition();
        auto covered = [&](int x, int y) {
            for (wxWindow* button : QuorvFrame::gameButtons)
                if (button->IsShown() && button->GetRect().Contains(origin + wxPoint(x, y)))
                    return true;
            if (QuorvFrame::mainMenuButton->IsShown()
                && QuorvFrame::mainMenuButton->GetRect().Contains(origin + wxPoint(x, y)))
                return true;
            return text.IsOk() && Pixel(text, x, y) != *wxWHITE;
        };
        int compared = 0;
        wxImage const screen = GrabWindow(board);
        EXPECT_EQ(Differences(screen, *picture, wxPoint(0, 0), &compared, covered), 0) << c.file;
        EXPECT_GT(compared, 0) << c.file;
        delete picture;
    }
}

TEST_F(BoardPaintTest, LevelCompletedTextShowsANegativeTotalWithItsSign)
{
    NewGame();
    // Eleven stray atoms and the level's block cost 240; the clock runs the
    // bonus down to 100.
    Place({{5, 0}, {5, 2}, {5, 4}, {5, 6}, {7, 0}, {7, 2}, {7, 4}, {7, 6}, {9, 0}, {9, 2}, {9, 4}});
    while (theGame.mBonusPoints() > 100) {
        ManualClock::mAdvance(2001);
        Idle(board);
    }
    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
    ASSERT_EQ(theGame.mBonusPoints(), 100);
    ASSERT_EQ(theGame.mStrayAtomPenalty(), 240u);
    long const total = -140;

    wxImage const text = TextAlone(&QuorvBoard::DrawLevelCompletedText);
    wxRect const box = DarkBox(text);
    wxSize const first =
        Extent(24, false, wxString::Format("Bonus points: %ld", theGame.mBonusPoints()));
    wxSize const middle = Extent(24, false, "Stray atom penalty: 240");
    wxSize const last = Extent(24, false, wxString::Format("Total points: %ld", total));
    EXPECT_NEAR(box.GetLeft(), 177, 3);
    EXPECT_NEAR(box.GetTop(), 170, first.y / 2);
    EXPECT_LE(box.GetRight(), 177 + std::max({first.x, middle.x, last.x}) + 3);
    EXPECT_LE(box.GetBottom(), 170 + 3 * first.y + 20);

    // The third line, two line heights and two gaps lower, is as wide as the
    // total with its minus sign, not as a huge unsigned number.
    wxImage const third =
        text.GetSubImage(wxRect(0, 170 + first.y + 10 + middle.y + 10, text.GetWidth(), last.y));
    EXPECT_NEAR(DarkBox(third).GetRight(), 177 + last.x, 4);

    int textPixels = 0;
    EXPECT_EQ(TextPixelsMissing(GrabWindow(board), text, &textPixels), 0);
    EXPECT_GT(textPixels, 0);
}

TEST_F(BoardPaintTest, GameOverTextIsCentredBelowTheScreensMiddle)
{
    NewGame();
    Key(WXK_ESCAPE);
    Idle(board);
    ASSERT_EQ(board->GetBoardState(), kBoardGameOver);

    wxImage const text = TextAlone(&QuorvBoard::DrawGameOverText);
    wxRect const box = DarkBox(text);
    wxSize const widest = Extent(24, false, "Longest completion chain: 0");
    EXPECT_NEAR(box.GetLeft(), (board->GetSize().x - widest.x) / 2, 3);
    EXPECT_NEAR(box.GetTop(), 194, widest.y / 2);

    int textPixels = 0;
    EXPECT_EQ(TextPixelsMissing(GrabWindow(board), text, &textPixels), 0);
    EXPECT_GT(textPixels, 0);
}

TEST_F(BoardPaintTest, HighScoreRowsFollowTheHeaderHeightAndStayInsideTheBoard)
{
    FillTables();
    board->DisplayHighScores();

    wxImage const text = TextAlone(&QuorvBoard::DrawHighScoresText);
    int const header = Extent(18, true, "Date").y;
    int const title = Extent(22, false, "Arcade levels").y;
    int const survivalTitle = Extent(22, false, "Survival levels").y;
    int const firstRow = 80 + title + 4 + header + 4;
    int const survival = firstRow + 4 * (header + 4) + header + 8;
    int const lastRow = survival + survivalTitle + 4 + 5 * (header + 4);

    // Each row's name starts at x 35 in its own band of the header's height.
    auto nameInBand = [&](int top) {
        for (int y = top; y < top + header; ++y)
            for (int x = 35; x < 35 + 20; ++x)
                if (Dark(Pixel(text, x, y)))
                    return true;
        return false;
    };
    for (int row = 0; row < 5; ++row) {
        EXPECT_TRUE(nameInBand(firstRow + row * (header + 4))) << "arcade row " << row;
        EXPECT_TRUE(nameInBand(lastRow - (4 - row) * (header + 4))) << "survival row " << row;
    }
    EXPECT_LE(lastRow + header, board->GetSize().y) << "the last row is inside the board";

    int textPixels = 0;
    EXPECT_EQ(TextPixelsMissing(GrabWindow(board), text, &textPixels), 0);
    EXPECT_GT(textPixels, 0);
}

TEST_F(BoardPaintTest, TheGameOverScreenIsPaintedBehindTheNameDialog)
{
    NewGame();
    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ClickSquare(5, 5);
    ASSERT_GT(theGame.mScore(), 0);

    // The dialog shows, and is closed once the screen behind it is taken.
    wxImage behind;
    wxRect dialogRect;
    DialogAnswer<> grab(wxID_NONE, [&](wxDialog* dialog) {
        dialog->CallAfter([&, dialog] {
            dialogRect = dialog->GetScreenRect();
            behind = GrabWindow(board);
            dialog->EndModal(wxID_CANCEL);
        });
    });
    ShowDialogs showing;

    Key(WXK_ESCAPE);
    Idle(board);
    ASSERT_TRUE(behind.IsOk());

    // Compare the game-over picture where the dialog does not cover it.
    wxBitmap* picture = QuorvCanvas::mLoadBitmap("game_over.png");
    ASSERT_NE(picture, nullptr);
    wxImage const image = picture->ConvertToImage();
    wxPoint const origin = board->ClientToScreen(wxPoint(0, 0));
    int compared = 0, differing = 0;
    for (int y = 0; y < image.GetHeight(); y += 3)
        for (int x = 0; x < image.GetWidth(); x += 3) {
            if (image.HasAlpha() && image.GetAlpha(x, y) < 255)
                continue;
            if (dialogRect.Contains(origin + wxPoint(x, y)))
                continue;
            ++compared;
            wxColour const got = Pixel(behind, x, y);
            if (std::abs(got.Red() - image.GetRed(x, y)) > 8
                || std::abs(got.Green() - image.GetGreen(x, y)) > 8)
                ++differing;
        }
    EXPECT_GT(compared, 0);
    EXPECT_LT(differing, compared / 10);
    delete picture;
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
