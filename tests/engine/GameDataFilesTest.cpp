// The engine's data files loaded as start-up loads them: from a named folder,
// whose list entries then name files in it, or from the working folder, whose
// entries are taken as they stand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "tAtom.h"
#include "tGameDataFiles.h"
#include "tQuorvGame.h"
#include "tQuorvLevel.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a folder holding the four data files that start-up reads, plus one level per game
// type. The default atom frequencies are cleared before and after each test, so no test sees
// another test's values.
class GameDataFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "3_bond 2" is expected to become two kThreeBondAtom entries.
        fFolder.mWrite(tGameDataFiles::kAtomFrequencyFile, "3_bond 2\n");
        // These defaults are distinct and non-zero, so loaded values can be told apart from the
        // zeroes each round loads first.
        fFolder.mWrite(tGameDataFiles::kLevelDefaultsFile, "goal 9\nmin_size 4\nspeed 1234\n");
        fFolder.mWrite(tGameDataFiles::kArcadeLevelsFile, "a.txt\n");
        fFolder.mWrite(tGameDataFiles::kSurvivalLevelsFile, "s.txt\n");
        fFolder.mWrite("a.txt", "name Arcade\n");
        fFolder.mWrite("s.txt", "name Survival\n");
        tAtom::mDefaultAtomFrequencies().clear();
    }
    void TearDown() override { tAtom::mDefaultAtomFrequencies().clear(); }

    // The name of the first level of each game type.
    static std::vector<std::string> mFirstLevels(tQuorvGame& game)
    {
        std::vector<std::string> names;
        // Each game type is started and ended in turn, so its first level is read from its own
        // list.
        for (GameType type : {kArcadeGame, kSurvivalGame}) {
            game.mSetGameType(type);
            game.mNewGame();
            names.push_back(game.mCurrentLevelName());
            game.mEndGame();
        }
        return names;
    }

    TempFolder fFolder;
};

TEST_F(GameDataFiles, ANamedFolderWithOrWithoutItsSlashOrTheWorkingFolder)
{
    const fs::path startFolder = fs::current_path();
    const std::string zeroes = fFolder.mWrite("zeroes.txt", "goal 0\nmin_size 0\nspeed 0\n");
    // The same folder is given three ways: as a plain path, with a trailing slash, and as empty
    // after changing into it. All three must load the same data.
    for (const std::string& folder : {fFolder.mPath(), fFolder.mPath() + "/", std::string()}) {
        SCOPED_TRACE("folder \"" + folder + "\"");
        if (folder.empty())
            fs::current_path(fFolder.mPath());
        tAtom::mDefaultAtomFrequencies().clear();
        // Zeroing the defaults first proves that this round's load set them, not an earlier round.
        tQuorvLevel::mLoadLevelDefaults(zeroes.c_str());
        tQuorvGame game;
        EXPECT_TRUE(tGameDataFiles::mLoad(game, folder));

        EXPECT_EQ(tAtom::mDefaultAtomFrequencies(),
                  (std::vector<long>{kThreeBondAtom, kThreeBondAtom}));
        // A level built from null takes only the defaults, which is how the loaded defaults are
        // read back.
        tQuorvLevel defaults(nullptr);
        EXPECT_EQ(defaults.mGoal(), 9);
        EXPECT_EQ(defaults.mMinSize(), 4);
        EXPECT_EQ(defaults.mSpeed(), 1234);
        // Levels are read when they start, from where the entries say.
        EXPECT_EQ(mFirstLevels(game), (std::vector<std::string>{"Arcade", "Survival"}));
        // The start folder is restored even after a failed EXPECT, since EXPECT does not leave the
        // test.
        fs::current_path(startFolder);
    }
}

TEST_F(GameDataFiles, AMissingListIsReportedAndTheOtherStillLoads)
{
    // Only the arcade list is removed; every other file stays.
    fs::remove(fFolder.mPath(tGameDataFiles::kArcadeLevelsFile));
    tQuorvGame game;
    testing::internal::CaptureStderr();
    // mLoad reports failure yet keeps loading the rest, as the survival level below shows.
    EXPECT_FALSE(tGameDataFiles::mLoad(game, fFolder.mPath()));
    // The message names the full path that was tried, which is the folder joined with the list's
    // name.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Could not open levels file: "
                  + fFolder.mPath(tGameDataFiles::kArcadeLevelsFile) + ".\n");
    game.mSetGameType(kSurvivalGame);
    game.mNewGame();
    EXPECT_STREQ(game.mCurrentLevelName(), "Survival");
}

} // namespace
