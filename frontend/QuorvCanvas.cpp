#include "QuorvCanvas.h"

#include "QuorvAssert.h"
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

// Whether each base picture hides the middle of its square, by the index of
// its array or its name; set as the pictures are loaded.
bool gStripCentresHidden[4][4];
bool gMysteryCentreHidden = false;
bool gRadioactiveCentreHidden = false;
bool gMorphCentreHidden = false;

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

bool CentreOpaque(wxBitmap const* picture, wxSize const& square)
{
    return picture != nullptr && picture->IsOk() && CentreOpaque(picture->ConvertToImage(), square);
}

// The picture in the file, or false; the toolkit reports a file it cannot
// read.
bool LoadPicture(wxString const& file, wxImage& image)
{
    return image.LoadFile(file, wxBITMAP_TYPE_ANY, -1);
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
    for (auto& row : gStripCentresHidden)
        for (bool& hidden : row)
            hidden = false;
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
                gStripCentresHidden[s][i] = false;
                if (square.GetRight() < strips[s].GetWidth()
                    && square.GetBottom() < strips[s].GetHeight()) {
                    wxImage const piece = strips[s].GetSubImage(square);
                    targets[s][i] = wxBitmap(piece, -1);
                    gStripCentresHidden[s][i] = CentreOpaque(piece, squareSize);
                }
            }
            square.Offset(squareSize.GetWidth(), 0);
        }
    }

    mysteryAtomImage = mLoadBitmap("mystery_atom.png");
    radioactiveAtomImage = mLoadBitmap("radioactive_atom.png");
    speedupAtomImage = mLoadBitmap("speedup_atom.png");
    pauseTestTubeAtomImage = mLoadBitmap("pause_tube_atom.png");
    clearBoardAtomImage = mLoadBitmap("clear_board_atom.png");
    morphAtomImage = mLoadBitmap("morph_atom.png");
    for (int i = 0; i < 3; ++i)
        bonusMultImages[i] = mLoadBitmap(wxString::Format("x%d_bonus.png", i + 2));
    gMysteryCentreHidden = CentreOpaque(mysteryAtomImage, squareSize);
    gRadioactiveCentreHidden = CentreOpaque(radioactiveAtomImage, squareSize);
    gMorphCentreHidden = CentreOpaque(morphAtomImage, squareSize);

    bitmapsValid = failed.empty();
    return failed;
}

void QuorvCanvas::mDeleteBitmaps()
{
    gMysteryCentreHidden = gRadioactiveCentreHidden = gMorphCentreHidden = false;
    wxBitmap** const pictures[9] = {
        &mysteryAtomImage,       &radioactiveAtomImage, &speedupAtomImage,
        &pauseTestTubeAtomImage, &clearBoardAtomImage,  &morphAtomImage,
        &bonusMultImages[0],     &bonusMultImages[1],   &bonusMultImages[2]};
    for (wxBitmap** picture : pictures) {
        delete *picture;
        *picture = nullptr;
    }
}

void QuorvCanvas::mDrawAtom(wxDC& dc, tAtom const* atom, int x, int y)
{
    QUORV_ASSERT(atom);
    QUORV_ASSERT(bitmapsValid);

    unsigned long const b = atom->mNumBonds();
    bool const filled = atom->mAllBondsFilled();
    wxBitmap const* const bondPicture = filled ? &atomFullImages[b - 1] : &atomImages[b - 1];
    wxBitmap const* base = bondPicture;
    wxBitmap const* overlay = nullptr;

    switch (atom->mType()) {
    case kBonusMultiplierAtom: overlay = bonusMultImages[atom->mBonusMultiplier() - 2]; break;
    case kHeavyAtom:
        base = filled ? &atomFullImmovableImages[b - 1] : &atomImmovableImages[b - 1];
        break;
    case kMysteryAtom: base = mysteryAtomImage; break;
    case kClearMoleculeAtom: base = radioactiveAtomImage; break;
    case kSpeedUpAtom: overlay = speedupAtomImage; break;
    case kPauseNewAtomsAtom: overlay = pauseTestTubeAtomImage; break;
    case kClearBoardAtom: overlay = clearBoardAtomImage; break;
    case kMorphAtom: base = morphAtomImage; break;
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
    unsigned long const b = atom->mNumBonds();
    if (b < 1 || b > 4)
        return false;
    bool const filled = atom->mAllBondsFilled();
    switch (atom->mType()) {
    case kHeavyAtom: return gStripCentresHidden[filled ? 3 : 2][b - 1];
    case kMysteryAtom: return gMysteryCentreHidden;
    case kClearMoleculeAtom: return gRadioactiveCentreHidden;
    case kMorphAtom: return gMorphCentreHidden;
    default: return gStripCentresHidden[filled ? 1 : 0][b - 1];
    }
}
