#ifndef QUORVUPCOMINGATOMS_H
#define QUORVUPCOMINGATOMS_H

#include <wx/wx.h>

#include "QuorvCanvas.h"

// The test tube beside the board: the atoms waiting to be placed, the next
// one at the bottom. While a game is active it repaints on every idle event.
class QuorvUpcomingAtoms : public QuorvCanvas {
public:
    explicit QuorvUpcomingAtoms(wxFrame* parent);
    ~QuorvUpcomingAtoms() override;

    // The tube picture is required; without it the view still has the size
    // of a full tube and draws the atoms alone, but the window is not to be
    // shown.
    bool TubePictureLoaded() const { return testTubeImage != nullptr; }

    // The keys of a game are the board's: a click on the tube, or on the
    // bare window around it, must not take them away.
    bool AcceptsFocus() const override { return false; }

    void OnPaint(wxPaintEvent& event);
    void OnIdle(wxIdleEvent& event);

private:
    wxBitmap* testTubeImage;
    wxPoint atomOffset;

    wxDECLARE_EVENT_TABLE();
};

#endif
