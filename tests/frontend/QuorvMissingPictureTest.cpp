// A picture the main window needs but cannot load is never drawn in its
// place: the window names the file and stays unfinished, and start-up ends
// the program. Each case runs in a copy of the resources with one picture
// gone or broken.

#include "WxTestApp.h"

#include <fstream>

#include "QuorvCanvas.h"
#include "QuorvFrame.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { kMissing, kBroken };

// The resources, every file linked in, except `picture`, which is absent or
// holds bytes no image reader accepts.
class DamagedResources {
public:
    DamagedResources(const char* picture, Damage damage)
    {
        folder = FreshTestFolder("quorv-pictures");
        for (fs::directory_entry const& entry : fs::directory_iterator(QUORV_RESOURCES_DIR))
            if (entry.path().filename() != picture)
                fs::create_symlink(entry.path(), folder / entry.path().filename());
        if (damage == Damage::kBroken)
            std::ofstream(folder / picture) << "\x89PNG but not really a picture";
        previous = fs::current_path();
        fs::current_path(folder);
    }
    ~DamagedResources()
    {
        fs::current_path(previous);
        fs::remove_all(folder);
    }

private:
    fs::path folder;
    fs::path previous;
};

wxString MissingPictureOfANewWindow()
{
    // The atom strips give the board its size; they load once per process.
    if (!QuorvCanvas::bitmapsValid) {
        fs::path const here = fs::current_path();
        fs::current_path(QUORV_RESOURCES_DIR);
        QuorvCanvas::mLoadBitmaps();
        fs::current_path(here);
    }
    QuorvFrame* frame = new QuorvFrame("Quorvale", wxPoint(50, 50), wxSize(550, 340));
    wxString missing = frame->MissingPicture();
    delete frame;
    return missing;
}

TEST(MissingPicture, EveryPictureOfTheWindowIsRequiredAndNamedWhenItFails)
{
    const char* const pictures[] = {
        "but-new_game.png", "but-options.png", "but-help.png",      "but-high_scores.png",
        "but-exit.png",     "but-vote.png",    "but-main_menu.png", "test_tube.png",
        "test_tube-sm.png",
    };
    for (const char* picture : pictures) {
        for (Damage damage : {Damage::kMissing, Damage::kBroken}) {
            DamagedResources resources(picture, damage);
            EXPECT_EQ(MissingPictureOfANewWindow(), picture)
                << (damage == Damage::kMissing ? "missing " : "broken ") << picture;
        }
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
