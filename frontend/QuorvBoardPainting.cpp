// The board's painting: OnPaint draws the whole board in layers, straight onto
// the window, each layer over the one before. Nothing is kept between paints
// but the pens and the bond pictures, the same for every paint.

#include "QuorvBoard.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcmemory.h>

#include "QuorvPreferences.h"
#include "tBoardSize.h"
#include "tHighScoresHandler.h"
#include "tQuorvGame.h"
#include "tQuorvHighScore.h"

namespace {

// Every text of the board is drawn in this face; only size and underline vary.
wxFont BoardFont(int size, bool underlined)
{
    return wxFont(size, wxFONTFAMILY_DECORATIVE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, underlined,
                  wxEmptyString);
}

// Five strokes from wide and dark to narrow and light make a bond look round.
struct BondStroke {
    unsigned char grey;
    int width;
};
constexpr BondStroke kBondStrokes[] = {{108, 13}, {137, 9}, {172, 7}, {187, 5}, {212, 3}};
constexpr int kNumBondStrokes = sizeof(kBondStrokes) / sizeof(kBondStrokes[0]);

// The bond pens, made once: during a bond choice the board repaints on every
// tick, five strokes a bond.
wxPen const* BondPens()
{
    static wxPen const* pens = [] {
        static wxPen built[kNumBondStrokes];
        for (int i = 0; i < kNumBondStrokes; ++i) {
            unsigned char const grey = kBondStrokes[i].grey;
            built[i] = wxPen(wxColour(grey, grey, grey), kBondStrokes[i].width, wxPENSTYLE_SOLID);
        }
        return built;
    }();
    return pens;
}

// Room around a bond's line for the round ends of its widest stroke: half of
// its width, and the half pixel by which odd widths are centred on pixels.
constexpr int kBondEnd = 7;

// The five strokes of a bond of the given length, from (kBondEnd, kBondEnd)
// across or down, drawn once with the bond pens on a transparent picture.
wxBitmap const& BondPicture(bool across, int length)
{
    static wxBitmap pictures[2];
    static int lengths[2] = {0, 0};
    int const k = across ? 0 : 1;
    if (!pictures[k].IsOk() || lengths[k] != length) {
        wxSize const size = across ? wxSize(length + 2 * kBondEnd, 2 * kBondEnd)
                                   : wxSize(2 * kBondEnd, length + 2 * kBondEnd);
        pictures[k] = wxBitmap(size.x, size.y, 32);
        lengths[k] = length;
        wxMemoryDC dc(pictures[k]);
        wxPoint const p(kBondEnd, kBondEnd);
        wxPoint const q =
            across ? wxPoint(kBondEnd + length, kBondEnd) : wxPoint(kBondEnd, kBondEnd + length);
        for (int i = 0; i < kNumBondStrokes; ++i) {
            dc.SetPen(BondPens()[i]);
            dc.DrawLine(p, q);
        }
    }
    return pictures[k];
}

wxPen const& BorderPen()
{
    static wxPen const pen(*wxLIGHT_GREY, 2, wxPENSTYLE_SOLID);
    return pen;
}

wxPen const& WallPen()
{
    static wxPen const pen(*wxRED, 3, wxPENSTYLE_SOLID);
    return pen;
}

// Lines of statistics, one under the other, each 10 pixels below the last.
// A negative x (centred text wider than the board) is drawn as it comes.
void DrawStatisticsLines(wxDC& dc, wxString const (&lines)[3], int boardWidth, int fixedX, int y)
{
    dc.SetFont(BoardFont(24, false));
    for (wxString const& line : lines) {
        wxCoord width = 0, height = 0;
        dc.GetTextExtent(line, &width, &height);
        int const x = fixedX >= 0 ? fixedX : (boardWidth - width) / 2;
        dc.DrawText(line, x, y);
        y += height + 10;
    }
}

constexpr int kCentred = -1;

// The high-score table's columns: name, score, level, date.
constexpr int kScoreColumns[4] = {35, 185, 290, 370};
// Room kept clear before the next cell, so that no text touches the one
// beside it.
constexpr int kColumnGap = 8;

// A text cut to the room it has ends in an ellipsis, never mid-letter; with
// no room even for that it is left out.
wxString FittedText(wxDC& dc, wxString const& text, int room)
{
    if (dc.GetTextExtent(text).x <= room)
        return text;
    auto cut = [&text](int kept) {
        wxString shown = text.Left(kept);
        shown.Trim(true);
        return shown + wxUniChar(0x2026);
    };
    // Cutting more never makes a text wider, so the longest cut that fits is
    // found by halving between one that fits and one too wide.
    int fits = -1;
    int tooWide = static_cast<int>(text.length());
    while (tooWide - fits > 1) {
        int const kept = (fits + tooWide) / 2;
        if (dc.GetTextExtent(cut(kept)).x <= room)
            fits = kept;
        else
            tooWide = kept;
    }
    return fits < 0 ? wxString() : cut(fits);
}

// One cell of a row: a number is never cut, since a cut one reads as another.
struct ScoreCell {
    wxString text;
    bool number;
};

// A row of the table, its cells from the left. Each starts at its column,
// unless a number before it was wider than its own column: then it starts
// clear of that number instead. A name or date ends where its room does,
// before the next column or, in the last, at the board's edge.
void DrawScoreRow(wxDC& dc, ScoreCell const* cells, int count, int y, int boardWidth)
{
    int clearFrom = 0;
    for (int c = 0; c < count; ++c) {
        int const x = std::max(kScoreColumns[c], clearFrom);
        int const end = c + 1 < 4 ? kScoreColumns[c + 1] - kColumnGap : boardWidth;
        wxString const text =
            cells[c].number ? cells[c].text : FittedText(dc, cells[c].text, end - x);
        dc.DrawText(text, x, y);
        clearFrom = x + dc.GetTextExtent(text).x + kColumnGap;
    }
}

} // namespace

// The one place the board draws: every repaint draws every layer, each over
// the ones before it.
void QuorvBoard::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);

    if (!ScreenHidesBoard()) {
        DrawGrid(dc);
        DrawBorder(dc);
        DrawWalls(dc);
        DrawBonds(dc);
        DrawAtomsAndBlocks(dc);
        DrawReticle(dc);
    }
    DrawScreen(dc);
}

// An opaque screen as large as the board leaves nothing of the layers below
// it to be seen; the title is one, and the first picture of the game is drawn
// without them.
bool QuorvBoard::ScreenHidesBoard()
{
    if (boardState > kBoardHighScores)
        return false;
    wxBitmap const* screen = ScreenImage(boardState);
    return screen != nullptr && !screen->HasAlpha() && screen->GetMask() == nullptr
           && screen->GetWidth() >= boardSize.x * squareSize.x
           && screen->GetHeight() >= boardSize.y * squareSize.y;
}

void QuorvBoard::DrawGrid(wxDC& dc)
{
    int const w = squareSize.x;
    int const h = squareSize.y;
    dc.SetPen(*wxLIGHT_GREY_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (int i = 0; i < boardSize.x; ++i)
        for (int j = 0; j < boardSize.y; ++j)
            dc.DrawRectangle(i * w, j * h, w, h);
}

void QuorvBoard::DrawBorder(wxDC& dc)
{
    dc.SetPen(BorderPen());
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, boardSize.x * squareSize.x, boardSize.y * squareSize.y);
}

// A wall of two squares in one row is drawn on the left edge of the one
// further right, and of two squares in one column on the top edge of the
// lower one, however far apart they are: for neighbours, the edge they share.
// Squares in neither one row nor one column draw nothing. A level may name
// squares any distance off the board, where their pixels would not fit an
// int: a wall with neither square on the board draws nothing, nor one whose
// edge lies past the board's far side.
void QuorvBoard::DrawWalls(wxDC& dc)
{
    int const w = squareSize.x;
    int const h = squareSize.y;
    dc.SetPen(WallPen());
    std::list<tWall> const* walls = theGame.mWalls();
    if (walls == nullptr)
        return;
    for (tWall const& wall : *walls) {
        tPoint const& a = wall.fFirst;
        tPoint const& b = wall.fSecond;
        if (!mSquareOnBoard(a) && !mSquareOnBoard(b))
            continue;
        // With one square on the board, a row or column the two share is on
        // it too, and the edge is at or past that square's own.
        if (a.fY == b.fY) {
            int32_t const column = std::max(a.fX, b.fX);
            if (column <= boardSize.x)
                dc.DrawLine(column * w, b.fY * h, column * w, b.fY * h + h);
        } else if (a.fX == b.fX) {
            int32_t const row = std::max(a.fY, b.fY);
            if (row <= boardSize.y)
                dc.DrawLine(b.fX * w, row * h, b.fX * w + w, row * h);
        }
    }
}

// From centre to centre of the two squares; the bond on offer during a bond
// choice is one of the engine's bonds and is drawn like the others.
//
// Five wide anti-aliased strokes a bond are most of a paint's cost, and a
// crowded board has seventy bonds, repainted on every tick of a bond choice.
// Where both atoms' pictures hide the middle of their squares, which is where
// the round ends of the strokes lie, the bond is laid down as a picture of
// the same strokes drawn once: between the atoms every pixel is fully covered
// by the strokes, so it comes out the same, and only the shading of the
// hidden ends could differ. A bond whose end would show is stroked as it is.
void QuorvBoard::DrawBonds(wxDC& dc)
{
    int const w = squareSize.x;
    int const h = squareSize.y;
    wxPen const* bondPens = BondPens();
    for (tAtomBond const& bond : theGame.mCurrentAtomBonds()) {
        tPoint const first = bond.fFirst->mGetLocation();
        tPoint const second = bond.fSecond->mGetLocation();
        wxPoint const p(first.fX * w + w / 2, first.fY * h + h / 2);
        wxPoint const q(second.fX * w + w / 2, second.fY * h + h / 2);
        bool const across = p.y == q.y && std::abs(p.x - q.x) == w;
        bool const down = p.x == q.x && std::abs(p.y - q.y) == h;
        if ((across || down) && mHidesCentre(bond.fFirst) && mHidesCentre(bond.fSecond)) {
            dc.DrawBitmap(BondPicture(across, across ? w : h), std::min(p.x, q.x) - kBondEnd,
                          std::min(p.y, q.y) - kBondEnd, true);
            continue;
        }
        for (int i = 0; i < kNumBondStrokes; ++i) {
            dc.SetPen(bondPens[i]);
            dc.DrawLine(p, q);
        }
    }
}

// Blocks have no bonds to show and a picture of the board's own.
void QuorvBoard::DrawAtomsAndBlocks(wxDC& dc)
{
    int const w = squareSize.x;
    int const h = squareSize.y;
    for (tAtom const* atom : theGame.mAtomsOnBoard()) {
        tPoint const at = atom->mGetLocation();
        if (atom->mType() == kBlockAtom) {
            if (blockImage != nullptr)
                dc.DrawBitmap(*blockImage, at.fX * w, at.fY * h, true);
        } else {
            mDrawAtom(dc, atom, at.fX * w, at.fY * h);
        }
    }
}

// Drawn in every state, under the screens; before the mouse first moves over
// the board its square lies outside the window.
void QuorvBoard::DrawReticle(wxDC& dc)
{
    if (reticleImage != nullptr && QuorvPreferences::useReticle)
        dc.DrawBitmap(*reticleImage, reticleSquare.x * squareSize.x, reticleSquare.y * squareSize.y,
                      true);
}

// The picture of the state's screen over the board, then the screen's text
// over its picture; play shows no screen.
void QuorvBoard::DrawScreen(wxDC& dc)
{
    if (boardState > kBoardHighScores)
        return;
    if (wxBitmap const* screen = ScreenImage(boardState))
        dc.DrawBitmap(*screen, 0, 0, true);
    switch (boardState) {
    case kBoardLevelCompleted: DrawLevelCompletedText(dc); break;
    case kBoardHighScores: DrawHighScoresText(dc); break;
    case kBoardGameOver: DrawGameOverText(dc); break;
    default: break;
    }
}

void QuorvBoard::DrawGameOverText(wxDC& dc)
{
    wxString const lines[3] = {
        wxString::Format("Molecules completed: %lu", theGame.mNumMoleculesCompleted()),
        wxString::Format("Largest molecule: %lu", theGame.mLargestMolecule()),
        wxString::Format("Longest completion chain: %lu", theGame.mLongestChain())};
    DrawStatisticsLines(dc, lines, GetSize().GetWidth(), kCentred, 194);
}

void QuorvBoard::DrawLevelCompletedText(wxDC& dc)
{
    // The bonus is shown as the unsigned number the level kept; the total
    // may be negative when the stray atoms cost more than the bonus.
    unsigned long const bonus = static_cast<uint32_t>(theGame.mBonusPoints());
    unsigned long const penalty = theGame.mStrayAtomPenalty();
    long const total = static_cast<int32_t>(static_cast<uint32_t>(theGame.mBonusPoints())
                                            - static_cast<uint32_t>(penalty));
    wxString const lines[3] = {wxString::Format("Bonus points: %lu", bonus),
                               wxString::Format("Stray atom penalty: %lu", penalty),
                               wxString::Format("Total points: %ld", total)};
    DrawStatisticsLines(dc, lines, GetSize().GetWidth(), 177, 170);
}

void QuorvBoard::DrawHighScoresText(wxDC& dc)
{
    wxSize const board = GetSize();
    static char const* const titles[2] = {"Arcade levels", "Survival levels"};
    static char const* const headers[4] = {"Name", "Score", "Level", "Date"};

    int y = 80;
    wxCoord width = 0, h = 0;
    for (int table = 0; table < 2; ++table) {
        if (table > 0)
            y += h + 8;
        dc.SetFont(BoardFont(22, false));
        dc.GetTextExtent(titles[table], &width, &h);
        dc.DrawText(titles[table], (board.x - width) / 2, y);

        dc.SetFont(BoardFont(18, true));
        y += h + 4;
        ScoreCell const headerCells[4] = {
            {headers[0], false}, {headers[1], false}, {headers[2], false}, {headers[3], false}};
        for (char const* header : headers)
            dc.GetTextExtent(header, &width, &h);
        DrawScoreRow(dc, headerCells, 4, y, board.x);

        // The rows are not measured: they follow each other by the height of
        // the underlined "Date" header.
        dc.SetFont(BoardFont(18, false));
        auto const* entries = theHighScores.mHighScores(table);
        if (entries == nullptr)
            continue;
        for (tHighScore const* score : *entries) {
            y += h + 4;
            ScoreCell cells[4] = {{ShownText(score->fName), false},
                                  {wxString::Format("%d", static_cast<int>(score->fScore)), true}};
            int count = 2;
            // Every entry is the game's own kind, made by its factory; an
            // entry of any other kind has no level or date to show.
            if (auto const* entry = dynamic_cast<tQuorvHighScore const*>(score)) {
                cells[2] = {wxString::Format("%u", static_cast<unsigned>(entry->fLevel)), true};
                cells[3] = {ShownText(entry->fDate), false};
                count = 4;
            }
            DrawScoreRow(dc, cells, count, y, board.x);
        }
    }
}
