// The pictures in resources/ are the picture tool's output: a fresh run
// writes the same bytes, so the tool and the committed pictures never drift
// apart.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

TEST(PictureTool, RedrawsTheCommittedPictures)
{
    if (std::system("/usr/bin/python3 -c 'import cairo' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-cairo is not installed";

    TempFolder folder("pictures");
    fs::path const out = folder.mPath();
    std::string const command = std::string("/usr/bin/python3 '") + QUORV_SOURCE_DIR
                                + "/tools/make_pictures.py' '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int pictures = 0;
    for (fs::directory_entry const& drawn : fs::directory_iterator(out)) {
        fs::path const committed = fs::path(QUORV_RESOURCES_DIR) / drawn.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed;
        EXPECT_EQ(ReadWholeFile(drawn.path()), ReadWholeFile(committed))
            << drawn.path().filename() << " differs from a fresh drawing";
        ++pictures;
    }
    EXPECT_EQ(pictures, 30);
}

} // namespace
