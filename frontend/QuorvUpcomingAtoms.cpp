#include "QuorvUpcomingAtoms.h"

#include <list>

#include "tQuorvGame.h"

wxBEGIN_EVENT_TABLE(QuorvUpcomingAtoms, wxScrolledWindow)
    EVT_PAINT(QuorvUpcomingAtoms::OnPaint)
    EVT_IDLE(QuorvUpcomingAtoms::OnIdle)
wxEND_EVENT_TABLE()

namespace {

// The slots are one square apart and start this far below the picture's top.
wxPoint const kAtomOffset(0, 13);

// Room for a full tube, for the case that the tube picture is missing.
wxSize FullTubeSize(wxSize const& square)
{
    return wxSize(square.x, int(kMaxUpcomingAtoms) * square.y + kAtomOffset.y);
}

} // namespace

QuorvUpcomingAtoms::QuorvUpcomingAtoms(wxFrame* parent) : QuorvCanvas(parent)
{
    testTubeImage = mLoadBitmap("test_tube.png");
    wxSize const size = testTubeImage != nullptr
                            ? wxSize(testTubeImage->GetWidth(), testTubeImage->GetHeight())
                            : FullTubeSize(squareSize);
    SetSize(size.x, size.y);
    // The layout takes the window's minimum size; this keeps it the picture's.
    SetMinSize(size);
    atomOffset = kAtomOffset;
    // GTK keeps a note of its own: without it, a click on the bare window
    // around the views still hands the tube the focus.
    SetCanFocus(false);
}

QuorvUpcomingAtoms::~QuorvUpcomingAtoms()
{
    delete testTubeImage;
    testTubeImage = nullptr;
}

void QuorvUpcomingAtoms::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    PrepareDC(dc);

    std::list<tAtom*> const upcoming = theGame.mUpcomingAtoms();

    // The next atom to place sits in the lowest of five slots.
    wxPoint p(0, 4 * squareSize.y);
    for (tAtom const* atom : upcoming) {
        mDrawAtom(dc, atom, p.x + atomOffset.x, p.y + atomOffset.y);
        p.y -= squareSize.y;
    }

    // Over the atoms: they show only through the picture's clear glass.
    if (testTubeImage != nullptr)
        dc.DrawBitmap(*testTubeImage, 0, 0, true);
}

void QuorvUpcomingAtoms::OnIdle(wxIdleEvent& event)
{
    if (!theGame.mGameActive())
        return;
    Refresh(true, nullptr);
    event.RequestMore(true);
}
