// What the board paints, read back from the X server: the grid, the walls, the
// bonds, the atoms and blocks, the reticle and the screens; and the texts of
// the three screens that carry them.

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

#include <wx/dcmemory.h>

using namespace boardtest;

// The engine counts its statistics as a game goes; its one friend, this
// stand-in, sets them at once, each to a value of its own, so that a line
// that showed another's value would be seen.
class tQuorvGameInvariants {
public:
    static void mSetStatistics(uint32_t molecules, uint32_t largest, uint32_t chain)
    {
        theGame.fNumMoleculesCompleted = molecules;
        theGame.fLargestMolecule = largest;
        theGame.fLongestChain = chain;
    }
};

// The board's friend: the texts of the three screens that carry them, each
// of which a test draws alone.
class QuorvBoardTestAccess {
public:
    using TextDrawing = void (QuorvBoard::*)(wxDC&);
    static constexpr TextDrawing kGameOverText = &QuorvBoard::DrawGameOverText;
    static constexpr TextDrawing kLevelCompletedText = &QuorvBoard::DrawLevelCompletedText;
    static constexpr TextDrawing kHighScoresText = &QuorvBoard::DrawHighScoresText;
};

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
    int const w = Square().x;
    int const h = Square().y;

    // The top-left pixel of a square.
    wxPoint At(int column, int row) const { return wxPoint(column * w, row * h); }

    // The text pixels of a screen's text operation, drawn on white: the dark
    // pixels of the returned image.
    wxImage TextAlone(QuorvBoardTestAccess::TextDrawing draw)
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

    // The first x from `from` on at which the table's row at y shows `text`
    // in the rows' font and nothing else in its box; -1 when none.
    static int ShownAt(wxImage const& table, wxString const& text, int from, int y)
    {
        wxSize const size = Extent(18, false, text);
        wxBitmap bitmap(size);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetFont(wxFont(18, wxFONTFAMILY_DECORATIVE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                              false, wxEmptyString));
            dc.DrawText(text, 0, 0);
        }
        wxImage const alone = bitmap.ConvertToImage();
        for (int x = from; x + size.x <= table.GetWidth(); ++x) {
            bool same = true;
            for (int dy = 0; dy < size.y && same; ++dy)
                for (int dx = 0; dx < size.x && same; ++dx) {
                    wxColour const got = Pixel(table, x + dx, y + dy);
                    same = std::abs(got.Red() - alone.GetRed(dx, dy)) <= 8
                           && std::abs(got.Green() - alone.GetGreen(dx, dy)) <= 8
                           && std::abs(got.Blue() - alone.GetBlue(dx, dy)) <= 8;
                }
            if (same)
                return x;
        }
        return -1;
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

// What each screen must show, drawn here from the painting's rules alone
// into a picture of the board: the grid and border pens, the walls, the five
// strokes of every bond, the atoms and blocks, the reticle under every
// screen, the screen's picture and its texts where they belong. The board on
// the screen must match it pixel for pixel, but where a picture button lies
// over it.
class MustShow {
public:
    explicit MustShow(QuorvBoard* board)
        : board(board),
          w(Square().x),
          h(Square().y),
          bitmap(10 * w, 9 * h, 24),
          dc(bitmap)
    {
        // The window is erased before each paint; what a line's edge lets
        // through is its background.
        dc.SetBackground(wxBrush(board->GetBackgroundColour()));
        dc.Clear();
        dc.SetPen(*wxLIGHT_GREY_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 9; ++j)
                dc.DrawRectangle(i * w, j * h, w, h);
        dc.SetPen(wxPen(wxColour(192, 192, 192), 2));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, 10 * w, 9 * h);

        dc.SetPen(wxPen(*wxRED, 3));
        if (theGame.mWalls() != nullptr)
            for (tWall const& wall : *theGame.mWalls()) {
                int const x1 = wall.fFirst.fX * w, y1 = wall.fFirst.fY * h;
                int const x2 = wall.fSecond.fX * w, y2 = wall.fSecond.fY * h;
                if (y1 == y2)
                    dc.DrawLine(std::max(x1, x2), y2, std::max(x1, x2), y2 + h);
                else if (x1 == x2)
                    dc.DrawLine(x2, std::max(y1, y2), x2 + w, std::max(y1, y2));
            }

        int const strokes[5][2] = {{108, 13}, {137, 9}, {172, 7}, {187, 5}, {212, 3}};
        for (tAtomBond const& bond : theGame.mCurrentAtomBonds()) {
            tPoint const a = bond.fFirst->mGetLocation(), b = bond.fSecond->mGetLocation();
            for (auto const& stroke : strokes) {
                dc.SetPen(wxPen(wxColour(stroke[0], stroke[0], stroke[0]), stroke[1]));
                dc.DrawLine(a.fX * w + w / 2, a.fY * h + h / 2, b.fX * w + w / 2, b.fY * h + h / 2);
            }
        }

        wxBitmap* block = QuorvCanvas::mLoadBitmap("atom_block.png");
        for (tAtom const* atom : theGame.mAtomsOnBoard()) {
            tPoint const at = atom->mGetLocation();
            if (atom->mType() == kBlockAtom)
                dc.DrawBitmap(*block, at.fX * w, at.fY * h, true);
            else
                board->mDrawAtom(dc, atom, at.fX * w, at.fY * h);
        }
        delete block;

        if (QuorvPreferences::useReticle) {
            wxBitmap* reticle = QuorvCanvas::mLoadBitmap("reticle.png");
            wxPoint const square = board->GetReticleSquare();
            dc.DrawBitmap(*reticle, square.x * w, square.y * h, true);
            delete reticle;
        }

        static char const* const screens[6] = {"title.png",       "game_over.png",
                                               "game_paused.png", "level_completed.png",
                                               "help.png",        "high_scores.png"};
        BoardState const state = board->GetBoardState();
        if (state <= kBoardHighScores) {
            wxBitmap* screen = QuorvCanvas::mLoadBitmap(screens[state]);
            dc.DrawBitmap(*screen, 0, 0, true);
            delete screen;
        }
    }

    // Lines one under the other, 10 pixels apart; centred for x < 0.
    void Lines(std::initializer_list<wxString> lines, int x, int y)
    {
        dc.SetFont(Font(24, false));
        for (wxString const& line : lines) {
            wxSize const size = dc.GetTextExtent(line);
            dc.DrawText(line, x < 0 ? (10 * w - size.x) / 2 : x, y);
            y += size.y + 10;
        }
    }

    // The two tables: titles centred, headers underlined, rows as far apart
    // as the headers are high, the survival title 8 pixels further.
    void HighScores()
    {
        int const columns[4] = {35, 185, 290, 370};
        int y = 80;
        wxSize size;
        for (int table = 0; table < 2; ++table) {
            if (table > 0)
                y += size.y + 8;
            dc.SetFont(Font(22, false));
            wxString const title = table == 0 ? "Arcade levels" : "Survival levels";
            size = dc.GetTextExtent(title);
            dc.DrawText(title, (10 * w - size.x) / 2, y);
            y += size.y + 4;
            dc.SetFont(Font(18, true));
            int c = 0;
            for (char const* header : {"Name", "Score", "Level", "Date"}) {
                size = dc.GetTextExtent(header);
                dc.DrawText(header, columns[c++], y);
            }
            dc.SetFont(Font(18, false));
            for (tHighScore const* entry : *theHighScores.mHighScores(table)) {
                auto const* score = static_cast<tQuorvHighScore const*>(entry);
                y += size.y + 4;
                dc.DrawText(wxString::FromUTF8(score->fName), columns[0], y);
                dc.DrawText(wxString::Format("%d", int(score->fScore)), columns[1], y);
                dc.DrawText(wxString::Format("%u", unsigned(score->fLevel)), columns[2], y);
                dc.DrawText(wxString::FromUTF8(score->fDate), columns[3], y);
            }
        }
    }

    // How many pixels of the board on the screen differ from the picture,
    // leaving out those under a picture button.
    int Differences(wxImage const& screen)
    {
        dc.SelectObject(wxNullBitmap);
        wxImage const expected = bitmap.ConvertToImage();
        wxPoint const origin = board->GetPosition();
        int differing = 0;
        for (int y = 0; y < expected.GetHeight(); ++y)
            for (int x = 0; x < expected.GetWidth(); ++x) {
                bool covered = false;
                for (wxWindow* button : QuorvFrame::gameButtons)
                    covered |=
                        button->IsShown() && button->GetRect().Contains(origin + wxPoint(x, y));
                wxWindow* mainMenu = QuorvFrame::mainMenuButton;
                covered |=
                    mainMenu->IsShown() && mainMenu->GetRect().Contains(origin + wxPoint(x, y));
                if (covered)
                    continue;
                wxColour const got = Pixel(screen, x, y);
                if (std::abs(got.Red() - expected.GetRed(x, y)) > 8
                    || std::abs(got.Green() - expected.GetGreen(x, y)) > 8
                    || std::abs(got.Blue() - expected.GetBlue(x, y)) > 8)
                    ++differing;
            }
        return differing;
    }

private:
    static wxFont Font(int size, bool underlined)
    {
        return wxFont(size, wxFONTFAMILY_DECORATIVE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                      underlined, wxEmptyString);
    }

    QuorvBoard* board;
    int w, h;
    wxBitmap bitmap;
    wxMemoryDC dc;
};

TEST_F(BoardPaintTest, EveryScreenShowsThePixelsItMustHave)
{
    QuorvPreferences::useReticle = true;
    FillTables();
    struct Screen {
        char const* what;
        std::function<void()> reach;
        std::function<void(MustShow&)> texts;
    } const screens[] = {
        {"title", [&] { Mouse(wxEVT_MOTION, 2 * w + 5, 3 * h + 5); }, nullptr},
        {"play: walls, a bond, atoms and a block",
         [&] {
             NewGame();
             Place({{1, 0}, {0, 1}, {2, 1}, {1, 1}});
             Mouse(wxEVT_MOTION, 5 * w + 5, 5 * h + 5);
         },
         nullptr},
        {"paused",
         [] {
             NewGame();
             Key('p');
         },
         nullptr},
        {"level completed",
         [] {
             NewGame();
             Place({{5, 5}, {0, 0}, {1, 0}, {1, 1}, {0, 1}});
         },
         [](MustShow& must) {
             // Two atoms are left: the stray one and the level's block.
             long const bonus = theGame.mBonusPoints();
             must.Lines({wxString::Format("Bonus points: %ld", bonus), "Stray atom penalty: 40",
                         wxString::Format("Total points: %ld", bonus - 40)},
                        177, 170);
         }},
        {"game over",
         [] {
             NewGame();
             Key(WXK_ESCAPE);
             Idle(TheWorld().board);
             tQuorvGameInvariants::mSetStatistics(3, 7, 2);
         },
         [](MustShow& must) {
             must.Lines(
                 {"Molecules completed: 3", "Largest molecule: 7", "Longest completion chain: 2"},
                 -1, 194);
         }},
        {"help", [] { TheWorld().board->DisplayHelp(); }, nullptr},
        {"high scores", [] { TheWorld().board->DisplayHighScores(); },
         [](MustShow& must) { must.HighScores(); }},
    };
    for (Screen const& screen : screens) {
        SCOPED_TRACE(screen.what);
        BackToTitle();
        screen.reach();
        wxImage const shown = GrabWindow(board);
        ASSERT_TRUE(shown.IsOk());
        MustShow must(board);
        if (screen.texts)
            screen.texts(must);
        EXPECT_EQ(must.Differences(shown), 0);
    }
}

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

// A level may name squares any distance off the board. At 60-pixel squares
// 71582789 columns is 2^32 + 44 pixels, which 32-bit arithmetic would bring
// back onto the board; a wall with neither square on the board, or whose edge
// lies past the board's far side, draws nothing on it.
TEST_F(BoardPaintTest, AWallOffTheBoardDrawsNothingOnIt)
{
    char const* const walls[] = {"wall 71582789 2 71582789 3",
                                 "wall -71582789 2 -71582789 3",
                                 "wall 0 2 71582789 2",
                                 "wall 2 0 2 71582789",
                                 "wall -1 4 10 4",
                                 "wall 3 -1 3 9"};
    for (char const* wall : walls) {
        SCOPED_TRACE(wall);
        // The first arcade level is this wall alone until the world's levels
        // are written again.
        TheWorld().data->mWrite("walls.txt", std::string("name Far\n") + wall + "\n");
        BackToTitle();
        NewGame();
        WriteLevels(*TheWorld().data);
        ASSERT_EQ(theGame.mWalls()->size(), 1u);

        wxImage const screen = GrabWindow(board);
        ASSERT_TRUE(screen.IsOk());
        int red = 0;
        for (int y = 0; y < screen.GetHeight(); ++y)
            for (int x = 0; x < screen.GetWidth(); ++x)
                red += screen.GetRed(x, y) > 128 && screen.GetGreen(x, y) < 100 ? 1 : 0;
        EXPECT_EQ(red, 0);
    }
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
        QuorvBoardTestAccess::TextDrawing text;
    };
    Case const cases[] = {
        {"title.png", [&] { board->DisplayMainMenu(); }, nullptr},
        {"help.png", [&] { board->DisplayHelp(); }, nullptr},
        {"high_scores.png", [&] { board->DisplayHighScores(); },
         QuorvBoardTestAccess::kHighScoresText},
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
         QuorvBoardTestAccess::kLevelCompletedText},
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

    wxImage const text = TextAlone(QuorvBoardTestAccess::kLevelCompletedText);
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

    wxImage const text = TextAlone(QuorvBoardTestAccess::kGameOverText);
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

    wxImage const text = TextAlone(QuorvBoardTestAccess::kHighScoresText);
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

// A score, level or name wider than its column: the largest score with the
// largest level, the score that was once cut to "9876543" beside the first
// name a new player keeps (the default "A winner is you!"), and a long level.
// Every number reads whole with nothing over it, the score under its header;
// the name ends in an ellipsis before the score.
TEST_F(BoardPaintTest, HighScoreNumbersShowWholeAndALongNameEndsInAnEllipsis)
{
    struct Row {
        char const* name;
        int32_t score;
        uint32_t level;
    } const rows[] = {
        {"Short", 2147483647, 4294967295u}, {"A winner is you!", 98765432, 3}, {"Ada", 5, 123456}};
    for (Row const& row : rows)
        theHighScores.mSubmitScore(
            new tQuorvHighScore(row.name, row.score, row.level, "14 Dec 2026"), 0);
    // Each column keeps 8 pixels clear before the next.
    ASSERT_GT(Extent(18, false, "A winner is you!").x, 185 - 8 - 35) << "no case to show";
    ASSERT_GT(Extent(18, false, "98765432").x, 290 - 8 - 185) << "no case to show";
    ASSERT_GT(Extent(18, false, "123456").x, 370 - 8 - 290) << "no case to show";
    board->DisplayHighScores();

    wxImage const text = TextAlone(QuorvBoardTestAccess::kHighScoresText);
    int const header = Extent(18, true, "Date").y;
    int const firstRow = 80 + Extent(22, false, "Arcade levels").y + 4 + header + 4;
    for (int r = 0; r < 3; ++r) {
        Row const& row = rows[r];
        SCOPED_TRACE(row.name);
        int const y = firstRow + r * (header + 4);
        EXPECT_EQ(ShownAt(text, wxString::Format("%d", row.score), 185, y), 185);
        EXPECT_GE(ShownAt(text, wxString::Format("%u", row.level), 290, y), 290);
    }

    // The name is some beginning of it and an ellipsis, clear of the score.
    int const y = firstRow + header + 4;
    wxString const name = "A winner is you!";
    bool ellipsis = false;
    for (size_t kept = 0; kept < name.length() && !ellipsis; ++kept)
        ellipsis = ShownAt(text, name.Left(kept).Trim() + wxUniChar(0x2026), 35, y) == 35;
    EXPECT_TRUE(ellipsis);
    int darkBeforeScore = 0;
    for (int x = 185 - 8; x < 185; ++x)
        for (int dy = 0; dy < header; ++dy)
            darkBeforeScore += Dark(Pixel(text, x, y + dy)) ? 1 : 0;
    EXPECT_EQ(darkBeforeScore, 0);

    int textPixels = 0;
    EXPECT_EQ(TextPixelsMissing(GrabWindow(board), text, &textPixels), 0);
    EXPECT_GT(textPixels, 0);
}

// A name an editor saved in another encoding keeps its bytes in the file;
// the screen shows what can be shown of it instead of nothing.
TEST_F(BoardPaintTest, ANameThatIsNotUtf8StillShows)
{
    EXPECT_EQ(QuorvBoard::ShownText("B\xF6"), wxString::FromUTF8("B\xEF\xBF\xBD"));
    EXPECT_EQ(QuorvBoard::ShownText("\xC3\xA9t\xC3"), wxString::FromUTF8("\xC3\xA9t\xEF\xBF\xBD"));
    EXPECT_EQ(QuorvBoard::ShownText("\xC3\xA9t\xC3\xA9"), wxString::FromUTF8("\xC3\xA9t\xC3\xA9"));

    theHighScores.mSubmitScore(new tQuorvHighScore("\xF6\xF6\xF6", 1340, 3, "14 Dec 2026"), 0);
    board->DisplayHighScores();
    wxImage const text = TextAlone(QuorvBoardTestAccess::kHighScoresText);
    int const header = Extent(18, true, "Date").y;
    int const firstRow = 80 + Extent(22, false, "Arcade levels").y + 4 + header + 4;
    int dark = 0;
    for (int y = firstRow; y < firstRow + header; ++y)
        for (int x = 35; x < 185; ++x)
            dark += Dark(Pixel(text, x, y));
    EXPECT_GT(dark, 0) << "the name is drawn";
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
