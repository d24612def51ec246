// The atom pictures: the square size and the squares cut from the strips,
// the picture and overlay mDrawAtom chooses for each type (checked by the
// pixels it draws), and missing pictures.

#include "WxTestApp.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/dcmemory.h>

#include "QuorvCanvas.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "tAtom.h"

namespace fs = std::filesystem;

namespace {

// An atom of any type, with the bond count and filled bonds a test asks for.
// The bonus multiplier can only come from the atom's own draw, so atoms with
// a given multiplier are drawn until one has it.
class TypedAtom : public tAtom {
public:
    TypedAtom(long type, unsigned long bonds, bool filled, unsigned char multiplier = 1)
        : tAtom(std::vector<long>{multiplier > 1 ? kBonusMultiplierAtom : kOneBondAtom}),
          fTestType(type)
    {
        mSetNumBonds(bonds);
        if (filled) {
            for (unsigned long i = 0; i < bonds; ++i) {
                fNeighbours.emplace_back(new TypedAtom(kNormalAtom, 1, false));
                mConnectToNeighbor(fNeighbours.back().get());
            }
        }
    }
    ~TypedAtom() override { mDisconnectFromNeighbors(); }
    long mType() const override { return fTestType; }

    static std::unique_ptr<TypedAtom> WithMultiplier(long type, unsigned long bonds, bool filled,
                                                     unsigned char multiplier)
    {
        for (;;) {
            auto atom = std::make_unique<TypedAtom>(type, bonds, filled, multiplier);
            if (atom->mBonusMultiplier() == multiplier)
                return atom;
        }
    }

private:
    long fTestType;
    std::vector<std::unique_ptr<TypedAtom>> fNeighbours;
};

// Every fixture picture is a solid colour whose red channel names it, so a
// pixel tells which picture was drawn there.
enum Picture : unsigned char {
    kWhite = 255,
    kStrip = 10, // + 10 * strip + square: 10..13, 20..23, 30..33, 40..43
    kMystery = 60,
    kRadioactive = 70,
    kSpeedup = 80,
    kPause = 90,
    kClearBoard = 100,
    kMorph = 110,
    kBonus = 120, // + multiplier: 122..124
};

const int kSide = 40;
const char* const kStrips[4] = {"atoms.png", "atoms_full.png", "atoms_imm.png",
                                "atoms_imm_full.png"};

void SavePng(wxImage const& image, fs::path const& file)
{
    ASSERT_TRUE(image.SaveFile(file.string(), wxBITMAP_TYPE_PNG)) << file;
}

// A strip of `width` pixels whose 40-pixel columns are coloured by their
// index; pixels past the last whole column get 250.
wxImage Strip(int strip, int width)
{
    wxImage image(width, kSide);
    for (int x = 0; x < width; ++x) {
        int const square = x / kSide;
        unsigned char const red = square < 4 && x < (square + 1) * kSide
                                      ? static_cast<unsigned char>(kStrip + 10 * strip + square)
                                      : 250;
        for (int y = 0; y < kSide; ++y)
            image.SetRGB(x, y, red, 0, 0);
    }
    return image;
}

// An overlay covers only its top-left 10 x 10 pixels; the rest is
// transparent, so the base picture must still show there.
wxImage Overlay(unsigned char red)
{
    wxImage image(kSide, kSide);
    image.SetRGB(wxRect(0, 0, kSide, kSide), red, 0, 0);
    image.SetAlpha();
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y)
            image.SetAlpha(x, y, x < 10 && y < 10 ? 255 : 0);
    return image;
}

wxImage Solid(unsigned char red)
{
    wxImage image(kSide, kSide);
    image.SetRGB(wxRect(0, 0, kSide, kSide), red, 0, 0);
    return image;
}

class CanvasTest : public testing::Test {
protected:
    void SetUp() override
    {
        startFolder = fs::current_path();
        // A load replaces only the squares its strips hold, so squares cut by
        // an earlier test's load would stay: each test starts from none.
        for (wxBitmap* squares :
             {QuorvCanvas::atomImages, QuorvCanvas::atomFullImages,
              QuorvCanvas::atomImmovableImages, QuorvCanvas::atomFullImmovableImages})
            std::fill(squares, squares + 4, wxNullBitmap);
        QuorvCanvas::squareSize = wxSize(0, 0);
        QuorvCanvas::bitmapsValid = false;
        if (tAtom::mDefaultAtomFrequencies().empty())
            tAtom::mDefaultAtomFrequencies().push_back(kOneBondAtom);
        frame = new wxFrame(nullptr, wxID_ANY, "canvas");
        canvas = new QuorvCanvas(frame);
    }

    void TearDown() override
    {
        QuorvCanvas::mDeleteBitmaps();
        frame->Destroy();
        fs::current_path(startFolder);
    }

    // Strips 163 pixels wide for "atoms.png", one wider and one narrower.
    void WriteFixture()
    {
        int const widths[4] = {163, 200, 163, 120};
        for (int s = 0; s < 4; ++s)
            SavePng(Strip(s, widths[s]), folder / kStrips[s]);
        SavePng(Solid(kMystery), folder / "mystery_atom.png");
        SavePng(Solid(kRadioactive), folder / "radioactive_atom.png");
        SavePng(Overlay(kSpeedup), folder / "speedup_atom.png");
        SavePng(Overlay(kPause), folder / "pause_tube_atom.png");
        SavePng(Overlay(kClearBoard), folder / "clear_board_atom.png");
        SavePng(Solid(kMorph), folder / "morph_atom.png");
        for (int m = 2; m <= 4; ++m)
            SavePng(Overlay(static_cast<unsigned char>(kBonus + m)),
                    folder / wxString::Format("x%d_bonus.png", m).ToStdString());
    }

    void Load()
    {
        fs::current_path(folder);
        QuorvCanvas::mDeleteBitmaps();
        QuorvCanvas::mLoadBitmaps();
    }

    // Draws the atom at (5, 5) on white and reads the base picture's colour
    // at the square's centre and the overlay's in its top-left corner.
    void Draw(tAtom const& atom, int& base, int& corner)
    {
        wxBitmap target(60, 60, 24);
        {
            wxMemoryDC dc(target);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            canvas->mDrawAtom(dc, &atom, 5, 5);
        }
        wxImage const pixels = target.ConvertToImage();
        base = pixels.GetRed(5 + 30, 5 + 30);
        corner = pixels.GetRed(5 + 2, 5 + 2);
        EXPECT_EQ(pixels.GetRed(2, 2), kWhite) << "drawn outside its square";
    }

    static int Red(wxBitmap const& bitmap, int x, int y)
    {
        return bitmap.ConvertToImage().GetRed(x, y);
    }

    TempFolder made{"canvas"};
    fs::path const folder = made.mPath();
    fs::path startFolder;
    wxFrame* frame = nullptr;
    QuorvCanvas* canvas = nullptr;
};

TEST_F(CanvasTest, SquaresAreCutAtThePlacesOfTheFirstStrip)
{
    WriteFixture();
    Load();
    ASSERT_TRUE(QuorvCanvas::bitmapsValid);
    // 163 / 4 = 40: the three rightmost columns of every strip are never used.
    EXPECT_EQ(QuorvCanvas::squareSize, wxSize(40, 40));

    wxBitmap const* const arrays[4] = {QuorvCanvas::atomImages, QuorvCanvas::atomFullImages,
                                       QuorvCanvas::atomImmovableImages,
                                       QuorvCanvas::atomFullImmovableImages};
    for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << kStrips[s] << " square " << i);
            wxBitmap const& square = arrays[s][i];
            if (s == 3 && i == 3) {
                // The narrow strip holds only three whole squares.
                EXPECT_FALSE(square.IsOk());
                continue;
            }
            ASSERT_TRUE(square.IsOk());
            EXPECT_EQ(square.GetWidth(), 40);
            EXPECT_EQ(square.GetHeight(), 40);
            EXPECT_EQ(Red(square, 0, 0), kStrip + 10 * s + i);
            EXPECT_EQ(Red(square, 39, 39), kStrip + 10 * s + i);
        }
    }
}

struct DrawCase {
    const char* what;
    long type;
    unsigned long bonds;
    bool filled;
    unsigned char multiplier;
    int base;   // colour at the centre
    int corner; // colour in the top-left corner: the overlay, or the base again
};

TEST_F(CanvasTest, EachTypeDrawsItsPictureAndOverlay)
{
    WriteFixture();
    Load();
    ASSERT_TRUE(QuorvCanvas::bitmapsValid);

    DrawCase const cases[] = {
        {"normal, 2 bonds, one free", kNormalAtom, 2, false, 1, 11, 11},
        {"normal, 2 bonds, filled", kNormalAtom, 2, true, 1, 21, 21},
        {"normal, 4 bonds", kNormalAtom, 4, false, 1, 13, 13},
        {"heavy, 3 bonds, filled", kHeavyAtom, 3, true, 1, 42, 42},
        {"heavy, 1 bond", kHeavyAtom, 1, false, 1, 30, 30},
        {"bonus x4, 1 bond", kBonusMultiplierAtom, 1, false, 4, 10, kBonus + 4},
        {"bonus x4, 1 bond, filled", kBonusMultiplierAtom, 1, true, 4, 20, kBonus + 4},
        {"bonus x2, 3 bonds", kBonusMultiplierAtom, 3, false, 2, 12, kBonus + 2},
        {"bonus x3, 2 bonds", kBonusMultiplierAtom, 2, false, 3, 11, kBonus + 3},
        {"mystery, 3 bonds, filled", kMysteryAtom, 3, true, 1, kMystery, kMystery},
        {"clear molecule", kClearMoleculeAtom, 4, false, 1, kRadioactive, kRadioactive},
        {"speed-up, 2 bonds, filled", kSpeedUpAtom, 2, true, 1, 21, kSpeedup},
        {"pause new atoms, 3 bonds", kPauseNewAtomsAtom, 3, false, 1, 12, kPause},
        {"clear board, 1 bond", kClearBoardAtom, 1, false, 1, 10, kClearBoard},
        {"morph", kMorphAtom, 4, false, 1, kMorph, kMorph},
        {"a type with no picture of its own", kSpecialAtom, 3, true, 1, 22, 22},
    };
    for (DrawCase const& c : cases) {
        SCOPED_TRACE(c.what);
        auto atom = c.multiplier > 1
                        ? TypedAtom::WithMultiplier(c.type, c.bonds, c.filled, c.multiplier)
                        : std::make_unique<TypedAtom>(c.type, c.bonds, c.filled);
        ASSERT_EQ(atom->mAllBondsFilled(), c.filled);
        int base = 0;
        int corner = 0;
        Draw(*atom, base, corner);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(corner, c.corner);
    }
}

TEST_F(CanvasTest, AMissingPictureLeavesOnlyItsLayerOut)
{
    WriteFixture();
    fs::remove(folder / "x3_bonus.png");
    fs::remove(folder / "mystery_atom.png");
    Load();
    ASSERT_TRUE(QuorvCanvas::bitmapsValid);
    EXPECT_EQ(QuorvCanvas::bonusMultImages[1], nullptr);
    EXPECT_EQ(QuorvCanvas::mysteryAtomImage, nullptr);

    int base = 0;
    int corner = 0;
    Draw(*TypedAtom::WithMultiplier(kBonusMultiplierAtom, 2, false, 3), base, corner);
    EXPECT_EQ(base, 11);
    EXPECT_EQ(corner, 11);

    Draw(TypedAtom(kMysteryAtom, 2, false), base, corner);
    EXPECT_EQ(base, kWhite);
    EXPECT_EQ(corner, kWhite);

    Draw(*TypedAtom::WithMultiplier(kBonusMultiplierAtom, 2, false, 2), base, corner);
    EXPECT_EQ(corner, kBonus + 2);
}

TEST_F(CanvasTest, WithoutAStripNothingCountsAsLoaded)
{
    WriteFixture();
    fs::remove(folder / "atoms_imm.png");
    QuorvCanvas::squareSize = wxSize(0, 0);
    QuorvCanvas::bitmapsValid = false;
    Load();
    EXPECT_FALSE(QuorvCanvas::bitmapsValid);
    EXPECT_EQ(QuorvCanvas::squareSize, wxSize(0, 0));
    // The single pictures are still loaded, and freed again.
    EXPECT_NE(QuorvCanvas::morphAtomImage, nullptr);
    QuorvCanvas::mDeleteBitmaps();
    EXPECT_EQ(QuorvCanvas::morphAtomImage, nullptr);
    EXPECT_EQ(QuorvCanvas::bonusMultImages[2], nullptr);
}

// Start-up names the strip that failed, so loading must say which one it was:
// the first in loading order, and "atoms.png" when it is too small to give
// the board a square.
TEST_F(CanvasTest, LoadingNamesTheFirstStripThatFailed)
{
    struct Case {
        const char* damaged;
        enum { kMissing, kBroken, kTooNarrow, kNone } how;
        const char* named;
    };
    const Case cases[] = {
        {"atoms.png", Case::kMissing, "atoms.png"},
        {"atoms_full.png", Case::kBroken, "atoms_full.png"},
        {"atoms_imm.png", Case::kMissing, "atoms_imm.png"},
        {"atoms_imm_full.png", Case::kBroken, "atoms_imm_full.png"},
        {"atoms.png", Case::kTooNarrow, "atoms.png"},
        {"", Case::kNone, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.damaged);
        WriteFixture();
        if (c.how == Case::kMissing)
            fs::remove(folder / c.damaged);
        if (c.how == Case::kBroken)
            WriteWholeFile(folder / c.damaged, "\x89PNG but not really a picture");
        if (c.how == Case::kTooNarrow)
            SavePng(Strip(0, 3), folder / c.damaged);
        // A later strip missing as well is not the one named.
        if ((c.how == Case::kMissing || c.how == Case::kBroken)
            && std::string(c.damaged) != kStrips[3])
            fs::remove(folder / kStrips[3]);
        fs::current_path(folder);
        QuorvCanvas::mDeleteBitmaps();
        wxLogNull quiet;
        EXPECT_EQ(QuorvCanvas::mLoadBitmaps().ToStdString(), c.named);
        EXPECT_EQ(QuorvCanvas::bitmapsValid, c.how == Case::kNone);
    }
}

TEST_F(CanvasTest, DrawingAssertsAnAtomAndLoadedPictures)
{
    WriteFixture();
    Load();
    wxBitmap target(60, 60, 24);
    wxMemoryDC dc(target);
    TypedAtom atom(kNormalAtom, 1, false);
    EXPECT_DEATH(canvas->mDrawAtom(dc, nullptr, 0, 0),
                 "QuorvCanvas\\.cpp:[0-9]+: failed assertion `atom'");
    EXPECT_DEATH(
        {
            QuorvCanvas::bitmapsValid = false;
            canvas->mDrawAtom(dc, &atom, 0, 0);
        },
        "QuorvCanvas\\.cpp:[0-9]+: failed assertion `bitmapsValid'");
}

// The board lays a bond down as a picture of its strokes only where both
// atoms hide the middle of their squares, where the strokes' round ends lie;
// an atom whose picture leaves it showing must say so.
TEST_F(CanvasTest, AnAtomHidesTheMiddleOfItsSquareOnlyWhereItsPictureIsOpaqueThere)
{
    WriteFixture();
    // Opaque only in its corner, like an overlay.
    SavePng(Overlay(kMorph), folder / "morph_atom.png");
    fs::remove(folder / "radioactive_atom.png");
    Load();
    struct Case {
        long type;
        bool hides;
    } const cases[] = {{kNormalAtom, true},  {kHeavyAtom, true},  {kMysteryAtom, true},
                       {kSpeedUpAtom, true}, {kMorphAtom, false}, {kClearMoleculeAtom, false}};
    for (Case const& c : cases) {
        TypedAtom const atom(c.type, 2, false);
        EXPECT_EQ(QuorvCanvas::mHidesCentre(&atom), c.hides) << "type " << c.type;
    }
    TypedAtom const missingSquare(kHeavyAtom, 4, true);
    EXPECT_FALSE(QuorvCanvas::mHidesCentre(&missingSquare)) << "a strip too narrow for it";

    // The game's own atoms hide it, but for the morph atom, whose glow lets a
    // little of what lies below show through.
    fs::current_path(QUORV_RESOURCES_DIR);
    QuorvCanvas::mDeleteBitmaps();
    QuorvCanvas::mLoadBitmaps();
    for (unsigned long bonds = 1; bonds <= 4; ++bonds)
        for (bool filled : {false, true})
            for (long type : {kNormalAtom, kHeavyAtom}) {
                TypedAtom const atom(type, bonds, filled);
                EXPECT_TRUE(QuorvCanvas::mHidesCentre(&atom)) << type << " " << bonds;
            }
    TypedAtom const morph(kMorphAtom, 2, false);
    EXPECT_FALSE(QuorvCanvas::mHidesCentre(&morph));
}

// The squares are cut from the strips as images, not as sub-bitmaps of the
// strips; drawn with their masks over a coloured ground, they paint exactly
// as the toolkit's sub-bitmaps of the same strips do.
TEST_F(CanvasTest, SquaresPaintExactlyAsSubBitmapsOfTheirStrips)
{
    auto const painted = [](wxBitmap const& picture) {
        wxBitmap target(picture.GetWidth() + 4, picture.GetHeight() + 4, 24);
        {
            wxMemoryDC dc(target);
            dc.SetBackground(wxBrush(wxColour(90, 140, 200)));
            dc.Clear();
            dc.DrawBitmap(picture, 2, 2, true);
        }
        return target.ConvertToImage();
    };
    auto const same = [](wxImage const& a, wxImage const& b) {
        return a.GetSize() == b.GetSize()
               && std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(),
                             b.GetData());
    };

    fs::current_path(QUORV_RESOURCES_DIR);
    QuorvCanvas::mDeleteBitmaps();
    QuorvCanvas::mLoadBitmaps();
    ASSERT_TRUE(QuorvCanvas::bitmapsValid);
    wxBitmap const* const squares[4] = {QuorvCanvas::atomImages, QuorvCanvas::atomFullImages,
                                        QuorvCanvas::atomImmovableImages,
                                        QuorvCanvas::atomFullImmovableImages};
    wxSize const square = QuorvCanvas::squareSize;
    for (int s = 0; s < 4; ++s) {
        wxBitmap const strip(wxImage(kStrips[s]), -1);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(same(painted(squares[s][i]),
                             painted(strip.GetSubBitmap(wxRect(wxPoint(i * square.x, 0), square)))))
                << kStrips[s] << ", square " << i;
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWxTests(argc, argv);
}
