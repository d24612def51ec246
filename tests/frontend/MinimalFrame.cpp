// The floor that the game's start-up is measured against: the smallest wxGTK
// program that shows a frame of the game's size and paints its inside, in one
// solid colour, from a paint handler. scripts/bench-startup.sh times both.

#include <wx/wx.h>

namespace {

// The colour the start-up timer looks for.
wxColour const kPaintColour(15, 63, 87);

} // namespace

// The application macro defines wxGetApp() for this class: inside the
// anonymous namespace that would be a file-local function nothing calls.
class MinimalApp : public wxApp {
public:
    bool OnInit() override
    {
        wxFrame* frame =
            new wxFrame(nullptr, wxID_ANY, "Minimal", wxPoint(50, 50), wxSize(550, 340));
        wxWindow* inside = new wxWindow(frame, wxID_ANY);
        inside->Bind(wxEVT_PAINT, [inside](wxPaintEvent&) {
            wxPaintDC dc(inside);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(kPaintColour));
            dc.DrawRectangle(wxPoint(0, 0), inside->GetClientSize());
        });
        frame->Show(true);
        return true;
    }
};

wxIMPLEMENT_APP(MinimalApp);
