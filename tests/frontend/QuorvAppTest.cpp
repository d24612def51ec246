// The application object under the toolkit: the toolkit started without
// OpenGL, kept from the programs the game starts, and the idle rounds. A view that repaints and
// asks for more on every idle event, as the tube does during a game, keeps getting them, and the
// main loop lets go of every source that became ready meanwhile.

#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <wx/evtloop.h>
#include <wx/wx.h>

#include "CoreFoundation.h"
#include "LaunchServices.h"
#include "QuorvApp.h"
#include "RecordingOpener.h"
#include "ToolkitLeakSuppressions.h"
#include "WxTestApp.h"

namespace {

// A one-shot source that is ready as soon as it is attached, above the
// toolkit's idle priority, like the paint the frame clock schedules after a
// repaint request. It counts how many of its kind are made and freed.
struct Counts {
    int made = 0;
    int freed = 0;
};

struct ReadySource {
    GSource base;
    Counts* counts;
};

gboolean ReadyPrepare(GSource*, gint* timeout)
{
    *timeout = 0;
    return TRUE;
}

gboolean ReadyCheck(GSource*)
{
    return TRUE;
}

gboolean ReadyDispatch(GSource*, GSourceFunc, gpointer)
{
    return G_SOURCE_REMOVE;
}

void ReadyFinalize(GSource* source)
{
    ++reinterpret_cast<ReadySource*>(source)->counts->freed;
}

GSourceFuncs readyFuncs = {ReadyPrepare,  ReadyCheck, ReadyDispatch,
                           ReadyFinalize, nullptr,    nullptr};

void AttachReadySource(Counts& counts)
{
    GSource* source = g_source_new(&readyFuncs, sizeof(ReadySource));
    reinterpret_cast<ReadySource*>(source)->counts = &counts;
    g_source_set_priority(source, G_PRIORITY_HIGH_IDLE + 20);
    g_source_attach(source, nullptr);
    g_source_unref(source);
    ++counts.made;
}

// Asks for more idle events for `rounds` of them, each time scheduling a
// ready source and a repaint, then stops asking.
class RestlessView : public wxWindow {
public:
    RestlessView(wxWindow* parent, int rounds, Counts& counts)
        : wxWindow(parent, wxID_ANY),
          roundsLeft(rounds),
          counts(counts)
    {
        Bind(wxEVT_IDLE, &RestlessView::OnIdle, this);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC dc(this); });
    }

    int idleEvents = 0;

private:
    void OnIdle(wxIdleEvent& event)
    {
        ++idleEvents;
        if (roundsLeft == 0)
            return;
        --roundsLeft;
        AttachReadySource(counts);
        Refresh(true, nullptr);
        event.RequestMore(true);
    }

    int roundsLeft;
    Counts& counts;
};

// Runs the main loop until the view has had the idle event after its last
// request, or until `limitMs` has passed. The ready sources rank above idle
// events, so by then each has been dispatched.
void RunUntilQuiet(RestlessView* view, int rounds, int limitMs)
{
    wxEventLoop loop;
    wxTimer watch;
    wxStopWatch clock;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (view->idleEvents > rounds || clock.Time() > limitMs)
            loop.Exit();
    });
    watch.Start(20);
    loop.Run();
    watch.Stop();
}

// GDK_GL as the player started the tests: unset, unless CTest's run "as the
// player sets it" gives one.
std::string gPlayersGLSetting;
bool gPlayerSetGL = false;

// What a recording xdg-open found of GDK_GL in its environment: "unset", or
// the setting's value.
std::string GLSettingOfTheOpener()
{
    RecordingOpener opener;
    opener.mRecordOutputOf("echo \"${GDK_GL-unset}\"");
    CFURLRef url = CFURLCreateWithString(kCFAllocatorDefault,
                                         CFSTR("https://quorvale.example.org/vote"), nullptr);
    EXPECT_EQ(LSOpenCFURLRef(url, nullptr), noErr);
    CFRelease(url);
    std::string seen = opener.mWaitForRecord();
    if (!seen.empty() && seen.back() == '\n')
        seen.pop_back();
    return seen;
}

// The tests run under a QuorvApp, which started the toolkit before them.
// The game keeps its own GDK_GL; a program it starts sees the player's
// setting, or none.
TEST(QuorvAppTest, TheToolkitStartsWithoutOpenGLAndProgramsStartedLaterGetOnlyThePlayersSetting)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        EXPECT_EQ(line.find("libGLX"), std::string::npos) << line;
        EXPECT_EQ(line.find("/dri/"), std::string::npos) << line;
    }
    char const* const game = std::getenv("GDK_GL");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, gPlayerSetGL ? gPlayersGLSetting : "disable");
    EXPECT_EQ(GLSettingOfTheOpener(), gPlayerSetGL ? gPlayersGLSetting : "unset");
}

TEST(QuorvAppTest, IdleEventsAskedForKeepComingAndNoReadySourceOutlivesItsDispatch)
{
    int const rounds = 2000;
    Counts counts;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "idle");
    RestlessView* view = new RestlessView(frame, rounds, counts);
    frame->Show();

    RunUntilQuiet(view, rounds, 60000);

    EXPECT_GT(view->idleEvents, rounds) << "every round asked for came";
    EXPECT_EQ(counts.made, rounds);
    EXPECT_EQ(counts.freed, counts.made) << "sources kept alive after their dispatch";
    frame->Destroy();
}

} // namespace

int main(int argc, char** argv)
{
    if (char const* setting = std::getenv("GDK_GL")) {
        gPlayerSetGL = true;
        gPlayersGLSetting = setting;
    }
    return RunWxTests(argc, argv, new QuorvApp);
}
