#include "QuorvCanvas.h"

#include <set>

#include "QuorvAssert.h"
#include "QuorvPictureReadAhead.h"
#include "tAtom.h"

wxSize QuorvCanvas::squareSize(0, 0);
wxBitmap QuorvCanvas::atomImages[4];
wxBitmap QuorvCanvas::atomFullImages[4];
wxBitmap QuorvCanvas::atomImmovableImages[4];
wxBitmap QuorvCanvas::atomFullImmovableImages[4];
wxBitmap* QuorvCanvas::mysteryAtomImage = nullptr;
wxBitmap* QuorvCanvas::radioactiveAtomImage = nullptr;
wxBitmap* QuorvCanvas::speedupAtomImage = nullptr;
wxBitmap* QuorvCanvas::pauseTestTubeAtomImage = nullptr;
wxBitmap* QuorvCanvas::clearBoardAtomImage = nullptr;
wxBitmap* QuorvCanvas::morphAtomImage = nullptr;
wxBitmap* QuorvCanvas::bonusMultImages[3] = {nullptr, nullptr, nullptr};
bool QuorvCanvas::bitmapsValid = false;

namespace {

// The loaded pictures that hide the middle of their square, each noted from
// the image it was made of.
std::set<wxBitmap const*> gCentreHiders;

int const kCentreReach = 7;

bool CentreOpaque(wxImage const& image, wxSize const& square)
{
    int const cx = square.x / 2;
    int const cy = square.y / 2;
    if (!image.IsOk() || cx - kCentreReach < 0 || cy - kCentreReach < 0
        || cx + kCentreReach >= image.GetWidth() || cy + kCentreReach >= image.GetHeight())
        return false;
    for (int y = cy - kCentreReach; y <= cy + kCentreReach; ++y)
        for (int x = cx - kCentreReach; x <= cx + kCentreReach; ++x)
            if ((image.HasAlpha() && image.GetAlpha(x, y) != 255)
                || (image.HasMask() && image.IsTransparent(x, y)))
                return false;
    return true;
}

// The picture in the file, or false; the toolkit reports a file it cannot
// read.
bool LoadPicture(wxString const& file, wxImage& image)
{
    return QuorvPictureReadAhead::Take(file, image) || image.LoadFile(file, wxBITMAP_TYPE_ANY, -1);
}

// A new bitmap of the picture in the file, null when it cannot be read,
// noted when it hides the middle of the square.
wxBitmap* LoadAtomPicture(wxString const& file)
{
    wxImage image;
    if (!LoadPicture(file, image))
        return nullptr;
    wxBitmap* const picture = new wxBitmap(image, -1);
    if (CentreOpaque(image, QuorvCanvas::squareSize))
        gCentreHiders.insert(picture);
    return picture;
}

// The picture an atom is drawn from, under any overlay: one choice, so that
// mHidesCentre judges the picture mDrawAtom draws. Null when there is none.
wxBitmap const* BasePicture(tAtom const* atom)
{
    unsigned long const b = atom->mNumBonds();
    if (b < 1 || b > 4)
        return nullptr;
    bool const filled = atom->mAllBondsFilled();
    switch (atom->mType()) {
    case kHeavyAtom:
        return filled ? &QuorvCanvas::atomFullImmovableImages[b - 1]
                      : &QuorvCanvas::atomImmovableImages[b - 1];
    case kMysteryAtom: return QuorvCanvas::mysteryAtomImage;
    case kClearMoleculeAtom: return QuorvCanvas::radioactiveAtomImage;
    case kMorphAtom: return QuorvCanvas::morphAtomImage;
    default: return filled ? &QuorvCanvas::atomFullImages[b - 1] : &QuorvCanvas::atomImages[b - 1];
    }
}

} // namespace

QuorvCanvas::QuorvCanvas(wxFrame* parent)
    : wxScrolledWindow(parent, -1, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel")
{
}

QuorvCanvas::~QuorvCanvas() = default;

wxBitmap* QuorvCanvas::mLoadBitmap(wxString const& file)
{
    wxImage image;
    // The toolkit's own log message is the only report: a missing picture is
    // the caller's to handle.
    if (!LoadPicture(file, image))
        return nullptr;
    return new wxBitmap(image, -1);
}

wxString QuorvCanvas::mLoadBitmaps()
{
    static char const* const stripFiles[4] = {"atoms.png", "atoms_full.png", "atoms_imm.png",
                                              "atoms_imm_full.png"};
    // The strips are cut as images, each square made a bitmap of its own
    // size: a sub-bitmap of the toolkit's copies its strip's whole width.
    wxImage strips[4];
    bool loaded[4];
    gCentreHiders.clear();
    for (int s = 0; s < 4; ++s)
        loaded[s] = LoadPicture(stripFiles[s], strips[s]);
    wxBitmap* const targets[4] = {atomImages, atomFullImages, atomImmovableImages,
                                  atomFullImmovableImages};

    wxString failed;
    for (int s = 0; s < 4 && failed.empty(); ++s)
        if (!loaded[s] || !strips[s].IsOk())
            failed = stripFiles[s];
    if (failed.empty()) {
        squareSize = wxSize(strips[0].GetWidth() / 4, strips[0].GetHeight());
        // A first strip too small for four squares gives the board no scale.
        if (squareSize.GetWidth() <= 0 || squareSize.GetHeight() <= 0)
            failed = stripFiles[0];
    }

    // Every strip is cut at the squares of "atoms.png"; a square that reaches
    // past the edge of a narrower strip would be refused by the toolkit, so
    // such a strip gives only the squares it holds whole.
    if (failed.empty()) {
        wxRect square(0, 0, squareSize.GetWidth(), squareSize.GetHeight());
        for (int i = 0; i < 4; ++i) {
            for (int s = 0; s < 4; ++s) {
                if (square.GetRight() < strips[s].GetWidth()
                    && square.GetBottom() < strips[s].GetHeight()) {
                    wxImage const piece = strips[s].GetSubImage(square);
                    targets[s][i] = wxBitmap(piece, -1);
                    if (CentreOpaque(piece, squareSize))
                        gCentreHiders.insert(&targets[s][i]);
                }
            }
            square.Offset(squareSize.GetWidth(), 0);
        }
    }

    mysteryAtomImage = LoadAtomPicture("mystery_atom.png");
    radioactiveAtomImage = LoadAtomPicture("radioactive_atom.png");
    speedupAtomImage = LoadAtomPicture("speedup_atom.png");
    pauseTestTubeAtomImage = LoadAtomPicture("pause_tube_atom.png");
    clearBoardAtomImage = LoadAtomPicture("clear_board_atom.png");
    morphAtomImage = LoadAtomPicture("morph_atom.png");
    for (int i = 0; i < 3; ++i)
        bonusMultImages[i] = LoadAtomPicture(wxString::Format("x%d_bonus.png", i + 2));

    bitmapsValid = failed.empty();
    return failed;
}

void QuorvCanvas::mDeleteBitmaps()
{
    wxBitmap** const pictures[9] = {
        &mysteryAtomImage,       &radioactiveAtomImage, &speedupAtomImage,
        &pauseTestTubeAtomImage, &clearBoardAtomImage,  &morphAtomImage,
        &bonusMultImages[0],     &bonusMultImages[1],   &bonusMultImages[2]};
    for (wxBitmap** picture : pictures) {
        gCentreHiders.erase(*picture);
        delete *picture;
        *picture = nullptr;
    }
}

void QuorvCanvas::mDrawAtom(wxDC& dc, tAtom const* atom, int x, int y)
{
    QUORV_ASSERT(atom);
    QUORV_ASSERT(bitmapsValid);

    wxBitmap const* const base = BasePicture(atom);
    wxBitmap const* overlay = nullptr;
    switch (atom->mType()) {
    case kBonusMultiplierAtom: overlay = bonusMultImages[atom->mBonusMultiplier() - 2]; break;
    case kSpeedUpAtom: overlay = speedupAtomImage; break;
    case kPauseNewAtomsAtom: overlay = pauseTestTubeAtomImage; break;
    case kClearBoardAtom: overlay = clearBoardAtomImage; break;
    default: break;
    }

    if (base && base->IsOk())
        dc.DrawBitmap(*base, x, y, true);
    if (overlay && overlay->IsOk())
        dc.DrawBitmap(*overlay, x, y, true);
}

bool QuorvCanvas::mHidesCentre(tAtom const* atom)
{
    if (atom == nullptr || !bitmapsValid)
        return false;
    wxBitmap const* const base = BasePicture(atom);
    return base != nullptr && gCentreHiders.count(base) != 0;
}
