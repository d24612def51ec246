/*
 * Tests how the game reads a level list. Each line of the file becomes one entry, with the prefix
 * glued on exactly as given, and entries are appended after those already in the list. Empty lines
 * and lines starting with # are kept as entries, and a line longer than 255 characters splits
 * after the 255th. A missing file is reported on standard error and leaves the list unchanged.
 */
#include "TempFolder.h"
#include "tQuorvGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LevelLists : public ::testing::Test {
protected:
    TempFolder fFolder;
};

using tEntries = std::vector<std::string>;

TEST_F(LevelLists, EveryLineIsAnEntryWithThePrefixJoinedAsIs)
{
    const std::string path = fFolder.mWrite("list.txt", "one.txt\n\n# not a comment\nlast.txt");
    tEntries list = {"kept.txt"};
    // The prefix goes on every line, so the empty line becomes the bare prefix.
    EXPECT_TRUE(theGame.mLoadLevelData(path.c_str(), list, "levels/"));
    EXPECT_EQ(list, (tEntries{"kept.txt", "levels/one.txt", "levels/", "levels/# not a comment",
                              "levels/last.txt"}));

    tEntries bare;
    EXPECT_TRUE(theGame.mLoadLevelData(path.c_str(), bare, nullptr));
    EXPECT_EQ(bare, (tEntries{"one.txt", "", "# not a comment", "last.txt"}));

    tEntries glued;
    // No separator is added, so a prefix without a trailing slash runs straight into the name.
    EXPECT_TRUE(theGame.mLoadLevelData(path.c_str(), glued, "dir"));
    EXPECT_EQ(glued.front(), "dirone.txt");
}

TEST_F(LevelLists, LongLineGivesOneEntryPerPiece)
{
    // The first piece is exactly 255 characters long; the rest of the line forms the next entry.
    const std::string first(255, 'a');
    tEntries list;
    EXPECT_TRUE(theGame.mLoadLevelData(fFolder.mWrite("long.txt", first + "b.txt\n").c_str(), list,
                                       nullptr));
    EXPECT_EQ(list, (tEntries{first, "b.txt"}));
}

TEST_F(LevelLists, EmptyFileGivesNoEntriesAndMissingFileIsReported)
{
    tEntries list;
    // An empty file still counts as a success.
    EXPECT_TRUE(theGame.mLoadLevelData(fFolder.mWrite("empty.txt", "").c_str(), list, "x/"));
    EXPECT_TRUE(list.empty());

    list = {"untouched"};
    const std::string missing = fFolder.mPath("missing.txt");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(theGame.mLoadLevelData(missing.c_str(), list, nullptr));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Could not open levels file: " + missing + ".\n");
    // The failed read leaves the earlier entries in place.
    EXPECT_EQ(list, tEntries{"untouched"});
}

} // namespace
