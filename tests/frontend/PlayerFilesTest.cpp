// The player's high scores and settings in a hostile home, or as a player
// leaves them: each case starts the real start-up steps, scores and settings
// code in a child process (the player's own, not root's), enters a score,
// changes a setting and quits; not a byte of the player's old data may be
// lost, nothing may hang and the memory stays small. Then the settings saved
// in a loop and killed at random moments, and two games changing different
// settings.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "ChildProcess.h"
#include "QuorvApp.h"
#include "QuorvPreferences.h"
#include "TempFolder.h"
#include "WholeFile.h"
#include "tHighScoresHandler.h"
#include "tQuorvHighScore.h"

namespace fs = std::filesystem;

namespace {

const char kOldScores[] =
    "Ann\n"
    "0\n"
    "Ann\n500\n7\n01 Dec 2026\n"
    "Bo\n400\n6\n02 Dec 2026\n"
    "Cy\n300\n5\n03 Dec 2026\n"
    "Di\n200\n4\n04 Dec 2026\n"
    "Ed\n100\n3\n05 Dec 2026\n"
    "1\n"
    "Flo\n700\n9\n06 Dec 2026\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n"
    "No one\n0\n0\n-\n";

// The old scores with the game's new survival score on top.
std::string NewScores(const std::string& old = kOldScores)
{
    std::string text = old;
    text.replace(0, 3, "New");
    text.insert(text.find("Flo\n"), "New\n900\n8\n15 Dec 2026\n");
    text.erase(text.rfind("No one\n0\n0\n-\n"));
    return text;
}

const char kOldSettingsText[] = "gameType=1\nsoundVolume=0.25\nplayMusic=0\nuseReticle=0\n";
const char kNewSettingsText[] = "gameType=1\nsoundVolume=0.25\nplayMusic=0\nuseReticle=1\n";

const uid_t kPlayer = 65534;

// A file far larger than the game writes one is told by its size and a hash
// of its bytes, read a piece at a time: holding it whole would make the
// child that takes the snapshot large.
std::string LargeFileSnapshot(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return "unreadable";
    uint64_t hash = 14695981039346656037ull;
    uint64_t size = 0;
    std::vector<unsigned char> piece(1 << 16);
    for (size_t got; (got = std::fread(piece.data(), 1, piece.size(), file)) > 0;) {
        for (size_t i = 0; i < got; ++i)
            hash = (hash ^ piece[i]) * 1099511628211ull;
        size += got;
    }
    std::fclose(file);
    return std::to_string(size) + " bytes hashing to " + std::to_string(hash);
}

// What a path holds, not following a link: its kind, and its bytes, link
// target or permissions.
std::string Snapshot(const fs::path& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "link to " + fs::read_symlink(path).string();
    if (S_ISFIFO(info.st_mode))
        return "fifo";
    if (S_ISDIR(info.st_mode))
        return "folder";
    std::ostringstream text;
    text << "file mode " << std::oct << (info.st_mode & 0777) << ": "
         << (info.st_size > (1 << 20) ? LargeFileSnapshot(path) : ReadWholeFile(path));
    return text.str();
}

GameType OtherGameType(GameType type)
{
    return type == kArcadeGame ? kSurvivalGame : kArcadeGame;
}

enum Outcome {
    kKept,        // exactly as it was
    kNewScores,   // the old scores and the new one
    kNewSettings, // the old settings and the changed one
};

struct PlayerFile {
    fs::path path; // under the test's folder
    Outcome outcome;
    std::string oldScores = kOldScores; // what the new score was entered into
};

struct Hostility {
    const char* what;
    // Puts the player's old files in place under home; may change the
    // environment the game starts in.
    std::function<void(const fs::path& home, const fs::path& start)> arrange;
    std::vector<PlayerFile> files;
    bool scoresRefused; // the game says once that scores are not saved
    rlim_t fileSizeLimit;
    bool byRoot = false; // played by root, where the tests run as root
};

fs::path DataFolder(const fs::path& home)
{
    return home / ".local" / "share" / "Quorvale";
}

fs::path ScoresFile(const fs::path& home)
{
    return DataFolder(home) / "high_scores.txt";
}

fs::path SettingsFile(const fs::path& home)
{
    return home / ".config" / "Quorvale.conf";
}

void MakeFolders(const fs::path& home)
{
    fs::create_directories(DataFolder(home));
    fs::create_directories(SettingsFile(home).parent_path());
}

void PutOldFiles(const fs::path& home, const std::string& scores = kOldScores)
{
    WriteWholeFile(ScoresFile(home), scores);
    WriteWholeFile(SettingsFile(home), kOldSettingsText);
}

void MakeReadOnly(const fs::path& home)
{
    PutOldFiles(home);
    for (const fs::path& file : {ScoresFile(home), SettingsFile(home)})
        fs::permissions(file,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

std::string WithLineEnds(const std::string& text, const std::string& end)
{
    std::string ended;
    for (char c : text)
        ended += c == '\n' ? end : std::string(1, c);
    return ended;
}

// The old scores with "Bo" renamed as an editor in another encoding leaves it.
std::string NotUtf8Scores()
{
    std::string text = kOldScores;
    text.replace(text.find("Bo\n"), 3, "B\xF6\n");
    return text;
}

class PlayerFilesTest : public testing::Test {
protected:
    // Also between the cases of one test: each starts from the same three
    // empty folders.
    void SetUp() override
    {
        for (const auto& item : fs::directory_iterator(root))
            fs::remove_all(item.path());
        fs::create_directories(root / "start");
        fs::create_directories(root / "resources");
        fs::create_directories(root / "home");
    }

    // The files left by saves that did not finish, anywhere in the folder.
    std::vector<std::string> Temporaries() const
    {
        std::vector<std::string> found;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            if (item.path().filename().string().find(".tmp") != std::string::npos)
                found.push_back(item.path().string());
        }
        return found;
    }

    // Everything under the test's folder belongs to the player, so that a
    // child running as the player meets only the hostility it is given.
    void GiveToPlayer() const
    {
        if (geteuid() != 0)
            return;
        lchown(root.c_str(), kPlayer, kPlayer);
        for (const auto& item : fs::recursive_directory_iterator(root))
            lchown(item.path().c_str(), kPlayer, kPlayer);
    }

    static void BecomePlayer()
    {
        if (geteuid() == 0 && (setgid(kPlayer) != 0 || setuid(kPlayer) != 0))
            _exit(90);
    }

    TempFolder made{"player-files"};
    fs::path const root = made.mPath();
};

// What a player does with the game, in start-up's order: the folder it was
// started in is left for the resources folder before the per-user folders
// are made and read.
void PlayAGame(const fs::path& resources)
{
    QuorvPreferences::UseXdgFileLayout();
    PreparePlayerFiles();
    if (chdir(resources.c_str()) != 0)
        _exit(91);
    wxFileName::Mkdir(UserDataFolder(), 0777, wxPATH_MKDIR_FULL);
    theHighScores.mInit(2, 5, UserDataFolder().utf8_string(), "A winner is you!",
                        tQuorvHighScore::mQuorvHighScoreObject);
    QuorvPreferences::LoadPreferences();

    if (theHighScores.mQualifiesAsATopScore(900, kSurvivalGame))
        theHighScores.mSubmitScore(new tQuorvHighScore("New", 900, 8, "15 Dec 2026"),
                                   kSurvivalGame);
    QuorvPreferences::useReticle = !QuorvPreferences::useReticle;
    QuorvPreferences::SavePreferences(false);
    QuorvPreferences::SavePreferences(true);
}

TEST_F(PlayerFilesTest, HostileHomesLoseNoDataAndNothingHangs)
{
    const std::vector<PlayerFile> kBothKept = {
        {"home/.local/share/Quorvale/high_scores.txt", kKept},
        {"home/.config/Quorvale.conf", kKept}};
    const std::vector<PlayerFile> kScoresKept = {
        {"home/.local/share/Quorvale/high_scores.txt", kKept},
        {"home/.config/Quorvale.conf", kNewSettings}};
    const Hostility cases[] = {
        // Every field after it shifts by one line.
        {"a stray line at the top of the scores",
         [](const fs::path& home, const fs::path&) {
             PutOldFiles(home, "My best games\n" + std::string(kOldScores));
         },
         kScoresKept, true, RLIM_INFINITY},
        {"a line deleted from the scores",
         [](const fs::path& home, const fs::path&) {
             std::string scores = kOldScores;
             scores.erase(scores.find("02 Dec 2026\n"), 12);
             PutOldFiles(home, scores);
         },
         kScoresKept, true, RLIM_INFINITY},
        {"read-only files (mode 0444)",
         [](const fs::path& home, const fs::path&) { MakeReadOnly(home); }, kBothKept, true,
         RLIM_INFINITY},
        {"read-only files played by root",
         [](const fs::path& home, const fs::path&) { MakeReadOnly(home); }, kBothKept, true,
         RLIM_INFINITY, true},
        {"scores saved with CR LF line ends",
         [](const fs::path& home, const fs::path&) {
             PutOldFiles(home, WithLineEnds(kOldScores, "\r\n"));
         },
         {{"home/.local/share/Quorvale/high_scores.txt", kNewScores},
          {"home/.config/Quorvale.conf", kNewSettings}},
         false,
         RLIM_INFINITY},
        {"a name that is not UTF-8",
         [](const fs::path& home, const fs::path&) { PutOldFiles(home, NotUtf8Scores()); },
         {{"home/.local/share/Quorvale/high_scores.txt", kNewScores, NotUtf8Scores()},
          {"home/.config/Quorvale.conf", kNewSettings}},
         false,
         RLIM_INFINITY},
        {"unreadable files (mode 0200)",
         [](const fs::path& home, const fs::path&) {
             PutOldFiles(home);
             fs::permissions(ScoresFile(home), fs::perms::owner_write);
             fs::permissions(SettingsFile(home), fs::perms::owner_write);
         },
         kBothKept, true, RLIM_INFINITY},
        {"FIFOs",
         [](const fs::path& home, const fs::path&) {
             MakeFolders(home);
             mkfifo(ScoresFile(home).c_str(), 0600);
             mkfifo(SettingsFile(home).c_str(), 0600);
         },
         kBothKept, true, RLIM_INFINITY},
        {"links to /dev/zero",
         [](const fs::path& home, const fs::path&) {
             MakeFolders(home);
             fs::create_symlink("/dev/zero", ScoresFile(home));
             fs::create_symlink("/dev/zero", SettingsFile(home));
         },
         kBothKept, true, RLIM_INFINITY},
        // The links stay links, and the files they lead to are replaced.
        {"symbolic links",
         [](const fs::path& home, const fs::path&) {
             const fs::path elsewhere = home.parent_path() / "elsewhere";
             WriteWholeFile(elsewhere / "scores.txt", kOldScores);
             WriteWholeFile(elsewhere / "settings.conf", kOldSettingsText);
             MakeFolders(home);
             fs::create_symlink("../../../../elsewhere/scores.txt", ScoresFile(home));
             fs::create_symlink(elsewhere / "settings.conf", SettingsFile(home));
         },
         {{"home/.local/share/Quorvale/high_scores.txt", kKept},
          {"home/.config/Quorvale.conf", kKept},
          {"elsewhere/scores.txt", kNewScores},
          {"elsewhere/settings.conf", kNewSettings}},
         false,
         RLIM_INFINITY},
        // Smaller than either new file: every save fails, and the game lives.
        {"file-size limit", [](const fs::path& home, const fs::path&) { PutOldFiles(home); },
         kBothKept, false, 32},
        // HOME names a folder in the one the game was started in; relative
        // XDG folders count as unset.
        {"relative HOME and XDG folders",
         [](const fs::path&, const fs::path& start) {
             PutOldFiles(start / "relh");
             setenv("HOME", "relh", 1);
             setenv("XDG_CONFIG_HOME", "relc", 1);
             setenv("XDG_DATA_HOME", "reld", 1);
         },
         {{"start/relh/.local/share/Quorvale/high_scores.txt", kNewScores},
          {"start/relh/.config/Quorvale.conf", kNewSettings},
          {"start/relc", kKept},
          {"start/reld", kKept},
          {"resources/relh", kKept},
          {"resources/relc", kKept}},
         false,
         RLIM_INFINITY},
        {"data folder that is a file",
         [](const fs::path& home, const fs::path&) {
             WriteWholeFile(DataFolder(home), "not a folder\n");
             WriteWholeFile(SettingsFile(home), kOldSettingsText);
         },
         {{"home/.local/share/Quorvale", kKept}, {"home/.config/Quorvale.conf", kNewSettings}},
         true,
         RLIM_INFINITY},
        // Sparse, so nothing is written to the disk; far past anything the
        // game writes, and kinder to the machine than the gigabytes a player
        // might leave should the test ever fail. Last, since the memory
        // measured is the most any child has used so far.
        {"huge files",
         [](const fs::path& home, const fs::path&) {
             MakeFolders(home);
             for (const fs::path& file : {ScoresFile(home), SettingsFile(home)}) {
                 WriteWholeFile(file, "");
                 fs::resize_file(file, 64 << 20);
             }
         },
         kBothKept, true, RLIM_INFINITY},
    };

    for (const Hostility& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const fs::path home = root / "home";
        const fs::path start = root / "start";
        const fs::path errors = root / "errors.txt";

        const pid_t game = fork();
        ASSERT_NE(game, -1);
        if (game == 0) {
            setenv("HOME", home.c_str(), 1);
            unsetenv("XDG_CONFIG_HOME");
            unsetenv("XDG_DATA_HOME");
            c.arrange(home, start);
            GiveToPlayer();
            // The files as they were, for the parent to compare with.
            std::string before;
            for (const PlayerFile& file : c.files)
                before += Snapshot(root / file.path) + '\0';
            WriteWholeFile(root / "before.txt", before);
            const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            dup2(errorFile, STDERR_FILENO);
            if (!c.byRoot)
                BecomePlayer();
            if (chdir(start.c_str()) != 0)
                _exit(92);
            const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            PlayAGame(root / "resources");
            _exit(0);
        }
        EXPECT_EQ(WaitForChild(game, std::chrono::seconds(30)), 0)
            << "-1: it hangs; above 128: a signal ended it";
        // A child starts as large as the test itself, sanitizers and all.
        rusage children{}, self{};
        getrusage(RUSAGE_CHILDREN, &children);
        getrusage(RUSAGE_SELF, &self);
        EXPECT_LT(children.ru_maxrss, self.ru_maxrss + 128 * 1024) << "kilobytes at most";

        std::vector<std::string> before;
        std::istringstream snapshots(ReadWholeFile(root / "before.txt"));
        for (std::string s; std::getline(snapshots, s, '\0');)
            before.push_back(s);
        ASSERT_EQ(before.size(), c.files.size());
        for (size_t k = 0; k < c.files.size(); ++k) {
            const PlayerFile& file = c.files[k];
            SCOPED_TRACE(file.path.string());
            const fs::path path = root / file.path;
            switch (file.outcome) {
            case kKept: EXPECT_EQ(Snapshot(path), before[k]); break;
            case kNewScores: EXPECT_EQ(ReadWholeFile(path), NewScores(file.oldScores)); break;
            case kNewSettings: EXPECT_EQ(ReadWholeFile(path), kNewSettingsText); break;
            }
        }
        EXPECT_EQ(Temporaries(), std::vector<std::string>());
        EXPECT_TRUE(fs::is_empty(root / "resources"));

        const std::string said = ReadWholeFile(errors);
        const std::string refusal = "High scores are not being saved";
        size_t count = 0;
        for (size_t at = said.find(refusal); at != std::string::npos;
             at = said.find(refusal, at + 1))
            ++count;
        EXPECT_EQ(count, c.scoresRefused ? 1u : 0u) << said;
    }
}

// A game saving its settings over and over is killed at random moments: the
// file is always whole, the old one or the new, and killed saves leave no
// more than one temporary file, which the next save removes.
TEST_F(PlayerFilesTest, KilledSettingsSavesLeaveTheOldFileOrTheNew)
{
    const fs::path home = root / "home";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    QuorvPreferences::UseXdgFileLayout();
    QuorvPreferences::gameType = kSurvivalGame;
    QuorvPreferences::SavePreferences(true);
    const std::string survival = ReadWholeFile(SettingsFile(home));
    ASSERT_NE(survival.find("gameType=1\n"), std::string::npos) << survival;
    std::string arcade = survival;
    arcade.replace(arcade.find("gameType=1\n"), 11, "gameType=0\n");

    std::mt19937 random(19);
    int changes = 0;
    std::string last = survival;
    for (int round = 0; round < 200; ++round) {
        const pid_t game = fork();
        ASSERT_NE(game, -1);
        if (game == 0) {
            QuorvPreferences::LoadPreferences();
            for (;;) {
                QuorvPreferences::gameType = OtherGameType(QuorvPreferences::gameType);
                QuorvPreferences::SavePreferences(false);
            }
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(game, SIGKILL);
        ASSERT_EQ(WaitForChild(game, std::chrono::seconds(30)), 128 + SIGKILL);

        const std::string text = ReadWholeFile(SettingsFile(home));
        ASSERT_TRUE(text == survival || text == arcade) << "round " << round << ": " << text;
        changes += text != last;
        last = text;
        ASSERT_LE(Temporaries().size(), 1u) << "round " << round;
    }
    EXPECT_GT(changes, 0) << "no save finished";

    QuorvPreferences::LoadPreferences();
    QuorvPreferences::gameType = OtherGameType(QuorvPreferences::gameType);
    QuorvPreferences::SavePreferences(true);
    EXPECT_EQ(ReadWholeFile(SettingsFile(home)), last == survival ? arcade : survival);
    EXPECT_EQ(Temporaries(), std::vector<std::string>()) << "a save removes what killed ones left";
}

// Two games running at once, each changing a setting of its own: the game
// that saves last keeps the other's change, and a save without a change
// brings nothing back.
TEST_F(PlayerFilesTest, TwoGamesChangingDifferentSettingsKeepBoth)
{
    const fs::path home = root / "home";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    WriteWholeFile(SettingsFile(home), kOldSettingsText);
    int loaded[2], go[2];
    ASSERT_EQ(pipe(loaded), 0);
    ASSERT_EQ(pipe(go), 0);

    const pid_t first = fork();
    ASSERT_NE(first, -1);
    if (first == 0) {
        char c;
        QuorvPreferences::LoadPreferences();
        if (write(loaded[1], "l", 1) != 1 || read(go[0], &c, 1) != 1)
            _exit(93);
        QuorvPreferences::useReticle = !QuorvPreferences::useReticle;
        QuorvPreferences::SavePreferences(false);
        QuorvPreferences::SavePreferences(true);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(loaded[0], &c, 1), 1);
    const pid_t second = fork();
    ASSERT_NE(second, -1);
    if (second == 0) {
        QuorvPreferences::LoadPreferences();
        QuorvPreferences::playMusic = !QuorvPreferences::playMusic;
        QuorvPreferences::SavePreferences(true);
        _exit(0);
    }
    EXPECT_EQ(WaitForChild(second, std::chrono::seconds(30)), 0);
    ASSERT_EQ(write(go[1], "g", 1), 1);
    EXPECT_EQ(WaitForChild(first, std::chrono::seconds(30)), 0);
    for (int end : {loaded[0], loaded[1], go[0], go[1]})
        close(end);

    EXPECT_EQ(ReadWholeFile(SettingsFile(home)),
              "gameType=1\nsoundVolume=0.25\nplayMusic=1\nuseReticle=1\n");
}

} // namespace

int main(int argc, char** argv)
{
    // Files and settings need the toolkit's base library only: no display.
    testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 1;
    wxAppConsole::GetInstance()->SetAppName("Quorvale");
    return RUN_ALL_TESTS();
}
