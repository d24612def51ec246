// The tube beside the board: where its atoms are painted, and when it keeps
// the idle events coming.

#include "BoardTestHarness.h"

using namespace boardtest;

namespace {

class UpcomingAtomsTest : public testing::Test {
protected:
    void SetUp() override { BackToTitle(); }
    void TearDown() override { BackToTitle(); }

    QuorvUpcomingAtoms* tube = TheWorld().tube;
    int const h = Square().y;

    // The top-left pixel of the k-th atom from the front.
    wxPoint Slot(int k) const { return wxPoint(0, (4 - k) * h + 13); }

    // Pixels covered by the tube picture itself do not show the atoms.
    std::function<bool(int, int)> UnderGlass()
    {
        wxBitmap* picture = QuorvCanvas::mLoadBitmap("test_tube.png");
        wxImage const image = picture ? picture->ConvertToImage() : wxImage();
        delete picture;
        return [image](int x, int y) {
            return image.IsOk() && image.HasAlpha() && x < image.GetWidth() && y < image.GetHeight() &&
                   image.GetAlpha(x, y) != 0;
        };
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
    ASSERT_EQ(TheWorld().board->GetBoardState(), kBoardLevelCompleted);
    EXPECT_TRUE(Idle(tube)) << "level completed";
    NameDialogAnswer answer(wxID_CANCEL, "");
    Key(WXK_ESCAPE);
    EXPECT_FALSE(Idle(tube)) << "game over";
}

TEST_F(UpcomingAtomsTest, TheNextAtomSitsInTheLowestSlotAndEachLaterOneASquareHigher)
{
    NewGame();
    auto const glass = UnderGlass();
    int compared = 0;

    Idle(TheWorld().board);
    ASSERT_EQ(theGame.mUpcomingAtoms().size(), 1u);
    wxImage screen = GrabWindow(tube);
    ASSERT_TRUE(screen.IsOk());
    EXPECT_EQ(Differences(screen, QuorvCanvas::atomImages[1], Slot(0), &compared, glass), 0);
    EXPECT_GT(compared, 0);
    EXPECT_GT(Differences(screen, QuorvCanvas::atomImages[1], Slot(1), &compared, glass), compared / 2)
        << "the slot above stays empty";

    FillTube(kMaxUpcomingAtoms);
    screen = GrabWindow(tube);
    for (int k = 0; k < int(kMaxUpcomingAtoms); ++k)
        EXPECT_EQ(Differences(screen, QuorvCanvas::atomImages[1], Slot(k), &compared, glass), 0) << k;
    EXPECT_EQ(Slot(4).y, 13);
}

TEST_F(UpcomingAtomsTest, AnEmptyTubeShowsOnlyThePicture)
{
    NewGame();
    Place({{4, 4}});
    ASSERT_TRUE(theGame.mUpcomingAtoms().empty());
    auto const glass = UnderGlass();
    wxImage const screen = GrabWindow(tube);
    ASSERT_TRUE(screen.IsOk());
    for (int k = 0; k < int(kMaxUpcomingAtoms); ++k) {
        int compared = 0;
        EXPECT_GT(Differences(screen, QuorvCanvas::atomImages[1], Slot(k), &compared, glass), compared / 2)
            << k;
    }
    wxBitmap* picture = QuorvCanvas::mLoadBitmap("test_tube.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(Differences(screen, *picture, wxPoint(0, 0)), 0);
    delete picture;
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowTests(argc, argv);
}
