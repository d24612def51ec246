// The tube beside the board: where its atoms are painted, and when it keeps
// the idle events coming.

#include "BoardTestHarness.h"
#include "ToolkitLeakSuppressions.h"

using namespace boardtest;

namespace {

class UpcomingAtomsTest : public WindowTest {
protected:
    int const h = Square().y;

    // The top-left pixel of the k-th atom from the front.
    wxPoint Slot(int k) const { return wxPoint(0, (4 - k) * h + 13); }

    // The bounding box of what differs between two screenshots inside `area`.
    static wxRect ChangedIn(wxImage const& before, wxImage const& after, wxRect const& area)
    {
        int left = area.GetRight() + 1, top = area.GetBottom() + 1, right = -1, bottom = -1;
        for (int y = std::max(area.y, 0); y <= area.GetBottom() && y < before.GetHeight(); ++y)
            for (int x = std::max(area.x, 0); x <= area.GetRight() && x < before.GetWidth(); ++x)
                if (Pixel(before, x, y) != Pixel(after, x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
    }

    // The part of its square that an atom's picture covers.
    static wxRect OpaquePart(wxBitmap const& picture)
    {
        wxImage const image = picture.ConvertToImage();
        int left = image.GetWidth(), top = image.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (!image.HasAlpha() || image.GetAlpha(x, y) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return wxRect(wxPoint(left, top), wxPoint(right, bottom));
    }
};

TEST_F(UpcomingAtomsTest, TakesTheSizeOfTheTubePicture)
{
    wxBitmap* picture = QuorvCanvas::mLoadBitmap("test_tube.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(tube->GetClientSize(), wxSize(picture->GetWidth(), picture->GetHeight()));
    delete picture;
}

TEST_F(UpcomingAtomsTest, AsksForIdleEventsWhileAGameIsActivePausedOrNot)
{
    EXPECT_FALSE(Idle(tube)) << "no game";
    NewGame();
    EXPECT_TRUE(Idle(tube));
    Key('p');
    EXPECT_TRUE(Idle(tube)) << "paused";
    Key('p');
    Place({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ASSERT_EQ(board->GetBoardState(), kBoardLevelCompleted);
    EXPECT_TRUE(Idle(tube)) << "level completed";
    NameDialogAnswer answer(wxID_CANCEL, "");
    Key(WXK_ESCAPE);
    EXPECT_FALSE(Idle(tube)) << "game over";
}

// The atoms lie under the tube's glass, so they are found as what changes
// when they arrive: each in its own slot, nothing anywhere else.
TEST_F(UpcomingAtomsTest, TheNextAtomSitsInTheLowestSlotAndEachLaterOneASquareHigher)
{
    NewGame();
    Place({{4, 4}});
    ASSERT_TRUE(theGame.mUpcomingAtoms().empty());
    wxImage const empty = GrabWindow(tube);
    ASSERT_TRUE(empty.IsOk());
    wxRect const whole(wxPoint(0, 0), empty.GetSize());
    wxRect const atom = OpaquePart(QuorvCanvas::atomImages[1]);

    FillTube(1);
    wxImage const one = GrabWindow(tube);
    wxRect changed = ChangedIn(empty, one, whole);
    ASSERT_FALSE(changed.IsEmpty());
    EXPECT_TRUE(wxRect(Slot(0), Square()).Contains(changed)) << "only the lowest slot changes";
    EXPECT_NEAR(changed.y, Slot(0).y + atom.y, 3);
    EXPECT_NEAR(changed.GetBottom(), Slot(0).y + atom.GetBottom(), 3);

    FillTube(kMaxUpcomingAtoms);
    wxImage const full = GrabWindow(tube);
    for (int k = 0; k < int(kMaxUpcomingAtoms); ++k) {
        wxRect const slot(Slot(k), Square());
        changed = ChangedIn(empty, full, slot);
        EXPECT_FALSE(changed.IsEmpty()) << k;
        EXPECT_NEAR(changed.y, slot.y + atom.y, 3) << k;
    }
    EXPECT_EQ(Slot(4).y, 13) << "the last slot of a full tube";
    EXPECT_TRUE(ChangedIn(empty, full, wxRect(0, 0, whole.width, 13)).IsEmpty())
        << "nothing above the last slot";
}

TEST_F(UpcomingAtomsTest, AnEmptyTubeShowsOnlyThePicture)
{
    NewGame();
    Place({{4, 4}});
    ASSERT_TRUE(theGame.mUpcomingAtoms().empty());
    wxImage const screen = GrabWindow(tube);
    ASSERT_TRUE(screen.IsOk());
    wxBitmap* picture = QuorvCanvas::mLoadBitmap("test_tube.png");
    ASSERT_NE(picture, nullptr);
    int compared = 0;
    EXPECT_EQ(Differences(screen, *picture, wxPoint(0, 0), &compared), 0);
    EXPECT_GT(compared, 0);
    delete picture;

    // No game: the tube stays as it is and asks for nothing.
    Key(WXK_ESCAPE);
    EXPECT_FALSE(Idle(tube));
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
