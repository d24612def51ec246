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
    if (!image.LoadFile(file, wxBITMAP_TYPE_ANY, -1))
        return nullptr;
    return new wxBitmap(image, -1);
}

wxString QuorvCanvas::mLoadBitmaps()
{
    static char const* const stripFiles[4] = {"atoms.png", "atoms_full.png", "atoms_imm.png",
                                              "atoms_imm_full.png"};
    wxBitmap* strips[4];
    for (int s = 0; s < 4; ++s)
        strips[s] = mLoadBitmap(stripFiles[s]);
    wxBitmap* const targets[4] = {atomImages, atomFullImages, atomImmovableImages,
                                  atomFullImmovableImages};

    wxString failed;
    for (int s = 0; s < 4 && failed.empty(); ++s)
        if (!strips[s] || !strips[s]->IsOk())
            failed = stripFiles[s];
    if (failed.empty()) {
        squareSize = wxSize(strips[0]->GetWidth() / 4, strips[0]->GetHeight());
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
                if (square.GetRight() < strips[s]->GetWidth()
                    && square.GetBottom() < strips[s]->GetHeight())
                    targets[s][i] = strips[s]->GetSubBitmap(square);
            }
            square.Offset(squareSize.GetWidth(), 0);
        }
    }
    for (wxBitmap* strip : strips)
        delete strip;

    mysteryAtomImage = mLoadBitmap("mystery_atom.png");
    radioactiveAtomImage = mLoadBitmap("radioactive_atom.png");
    speedupAtomImage = mLoadBitmap("speedup_atom.png");
    pauseTestTubeAtomImage = mLoadBitmap("pause_tube_atom.png");
    clearBoardAtomImage = mLoadBitmap("clear_board_atom.png");
    morphAtomImage = mLoadBitmap("morph_atom.png");
    for (int i = 0; i < 3; ++i)
        bonusMultImages[i] = mLoadBitmap(wxString::Format("x%d_bonus.png", i + 2));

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
