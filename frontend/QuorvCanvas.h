#ifndef QUORVCANVAS_H
#define QUORVCANVAS_H

#include <wx/wx.h>

class tAtom;

// The common base of the board and tube views, and the keeper of the atom
// pictures. Everything it holds is class-wide: it adds no state to a window.
//
// The scale of the whole front end is squareSize, read from "atoms.png" by
// mLoadBitmaps: that strip is 240 x 60 pixels, four squares of 60 x 60. The
// board is therefore 600 x 540 pixels: the high-score screen's two tables end
// near y = 500 in the board's fonts, and the main-menu button in the board's
// bottom-right corner must stay below them. Every picture of resources/ is
// drawn for this square size.
class QuorvCanvas : public wxScrolledWindow {
public:
    explicit QuorvCanvas(wxFrame* parent);
    ~QuorvCanvas() override;

    // A new bitmap the caller owns, or null when the file cannot be read.
    static wxBitmap* mLoadBitmap(wxString const& file);
    // Once per process, after the PNG handler is registered and before any
    // view exists. The four strips are required: without any of them
    // squareSize stays as it was and bitmapsValid stays false, and the file
    // of the first that failed is returned for the caller to report (empty
    // when all loaded); the other pictures are loaded all the same.
    static wxString mLoadBitmaps();
    // Frees the special-atom and bonus pictures; squareSize and the four
    // strip arrays stay.
    static void mDeleteBitmaps();

    // Draws the atom with its top-left pixel at (x, y): its base picture,
    // then its overlay, each with its transparency. A missing picture is left
    // out. Asserts the atom is given and the pictures are loaded.
    void mDrawAtom(wxDC& dc, tAtom const* atom, int x, int y);

    // Whether the picture mDrawAtom draws first for the atom is opaque over
    // the middle of its square, the 15 x 15 pixels around its centre, so that
    // nothing drawn there before the atom shows.
    static bool mHidesCentre(tAtom const* atom);

    static wxSize squareSize;

    // Index = number of bonds - 1.
    static wxBitmap atomImages[4];
    static wxBitmap atomFullImages[4];
    static wxBitmap atomImmovableImages[4];
    static wxBitmap atomFullImmovableImages[4];

    static wxBitmap* mysteryAtomImage;
    static wxBitmap* radioactiveAtomImage;
    static wxBitmap* speedupAtomImage;
    static wxBitmap* pauseTestTubeAtomImage;
    static wxBitmap* clearBoardAtomImage;
    static wxBitmap* morphAtomImage;
    // Index = multiplier - 2.
    static wxBitmap* bonusMultImages[3];

    static bool bitmapsValid;
};

#endif
