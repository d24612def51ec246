// A picture the main window needs but cannot load is never drawn in its
// place: the window names the file and stays unfinished, and start-up ends
// the program. Each case runs in a copy of the resources with one picture
// gone, broken or replaced; a replaced one shows how the pictures place the
// buttons.

#include "WxTestApp.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "QuorvBoard.h"
#include "QuorvCanvas.h"
#include "QuorvFrame.h"
#include "QuorvPictureReadAhead.h"
#include "TempFolder.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { kMissing, kBroken };

// The resources, every file linked in, except `picture`, which is absent or
// holds bytes no image reader accepts.
class DamagedResources {
public:
    DamagedResources(const char* picture, Damage damage)
    {
        for (fs::directory_entry const& entry : fs::directory_iterator(QUORV_RESOURCES_DIR))
            if (entry.path().filename() != picture)
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        if (damage == Damage::kBroken)
            WriteWholeFile(folder / picture, "\x89PNG but not really a picture");
        previous = fs::current_path();
        fs::current_path(folder);
    }
    ~DamagedResources() { fs::current_path(previous); }

private:
    TempFolder made{"pictures"};
    fs::path const folder = made.mPath();
    fs::path previous;
};

// The main window as start-up makes it, from the pictures of the working
// folder.
QuorvFrame* NewWindow()
{
    // The atom strips give the board its size; they load once per process.
    if (!QuorvCanvas::bitmapsValid) {
        fs::path const here = fs::current_path();
        fs::current_path(QUORV_RESOURCES_DIR);
        QuorvCanvas::mLoadBitmaps();
        fs::current_path(here);
    }
    return new QuorvFrame("Quorvale", wxPoint(50, 50), wxSize(550, 340));
}

wxString MissingPictureOfANewWindow()
{
    QuorvFrame* frame = NewWindow();
    wxString missing = frame->MissingPicture();
    delete frame;
    return missing;
}

TEST(MissingPicture, EveryPictureOfTheWindowIsRequiredAndNamedWhenItFails)
{
    const char* const pictures[] = {
        "but-new_game.png",    "but-options.png", "but-help.png",
        "but-high_scores.png", "but-exit.png",    "but-vote.png",
        "but-main_menu.png",   "test_tube.png",   "test_tube-sm.png",
    };
    for (const char* picture : pictures) {
        for (Damage damage : {Damage::kMissing, Damage::kBroken}) {
            // Start-up reads the window's pictures ahead; one that cannot be
            // read there is still named by the window.
            for (bool readAhead : {false, true}) {
                DamagedResources resources(picture, damage);
                std::unique_ptr<QuorvPictureReadAhead> ahead;
                if (readAhead)
                    ahead = std::make_unique<QuorvPictureReadAhead>(
                        std::vector<std::string>(std::begin(pictures), std::end(pictures)));
                EXPECT_EQ(MissingPictureOfANewWindow(), picture)
                    << (damage == Damage::kMissing ? "missing " : "broken ") << picture
                    << (readAhead ? ", read ahead" : "");
            }
        }
    }
}

// The pictures decide the buttons' sizes; the column is centred on the
// width the window was made with, truncating toward zero, so a button wider
// than the window stands at a negative x.
TEST(ButtonPictures, AButtonWiderThanTheWindowStandsAtANegativeX)
{
    for (int pictureWidth : {563, 564}) {
        DamagedResources resources("but-exit.png", Damage::kMissing);
        ASSERT_TRUE(wxImage(pictureWidth, 40).SaveFile("but-exit.png", wxBITMAP_TYPE_PNG));
        QuorvFrame* frame = NewWindow();
        ASSERT_EQ(frame->MissingPicture(), "");
        wxRect const exit = QuorvFrame::gameButtons[4]->GetRect();
        int const difference = 550 - exit.width;
        EXPECT_LT(exit.x, 0) << pictureWidth;
        EXPECT_EQ(2 * exit.x, difference % 2 == 0 ? difference : difference + 1)
            << "width " << exit.width << " stands at " << exit.x;
        delete frame;
    }
}

// Counts the toolkit's messages while it is the active target.
class CountedMessages : public wxLog {
public:
    CountedMessages() : previous(wxLog::SetActiveTarget(this)) {}
    ~CountedMessages() override { wxLog::SetActiveTarget(previous); }
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, wxString const&, wxLogRecordInfo const&) override { ++count; }

private:
    wxLog* previous;
};

// The board's screens other than the title are read only when first shown,
// which may be in the middle of a game: one that cannot be read is then left
// out as it always was, without a word from the toolkit, which would
// otherwise put its complaint in a message box over the game.
TEST(ScreenPictures, OneThatCannotBeReadIsLeftOutWithoutAWordWhenFirstShown)
{
    for (Damage damage : {Damage::kMissing, Damage::kBroken}) {
        SCOPED_TRACE(damage == Damage::kMissing ? "missing" : "broken");
        DamagedResources resources("help.png", damage);
        CountedMessages messages;
        QuorvFrame* frame = NewWindow();
        ASSERT_EQ(frame->MissingPicture(), "");
        frame->Show();
        frame->board->DisplayHelp();
        frame->board->Update();
        for (int i = 0; i < 5; ++i)
            wxYield();
        EXPECT_EQ(frame->board->GetBoardState(), kBoardHelp);
        EXPECT_EQ(messages.count, 0);
        delete frame;
    }
}

TEST(MissingPicture, AWholeSetOfPicturesNamesNothing)
{
    DamagedResources resources("no-such-picture.png", Damage::kMissing);
    EXPECT_EQ(MissingPictureOfANewWindow(), "");
}

} // namespace

int main(int argc, char** argv)
{
    return RunWxTests(argc, argv);
}
