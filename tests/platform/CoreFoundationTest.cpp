// The stand-ins for Core Foundation and Launch Services, run for real: the
// package search on copies of this test program, the browser opener through
// a recording xdg-open on the PATH.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "CoreFoundation.h"
#include "LaunchServices.h"
#include "RecordingOpener.h"
#include "TempFolder.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// Set only in the child, so the Probe test skips during an ordinary run of this program.
const char* const kProbeVariable = "QUORV_BUNDLE_PROBE";

std::string PathOf(CFStringRef string)
{
    // One byte more than the length, for the terminating zero that CFStringGetCString writes;
    // pop_back drops it again.
    std::string text(static_cast<size_t>(CFStringGetLength(string)) + 1, '\0');
    EXPECT_TRUE(CFStringGetCString(string, &text[0], static_cast<CFIndex>(text.size()),
                                   kCFStringEncodingUTF8));
    text.pop_back();
    return text;
}

// Runs a copy of this program at `executable` and returns what its probe
// printed: the package folder, or "none".
std::string ProbeMainBundle(fs::path const& executable)
{
    TempFolder const folder("probe");
    std::string const printed = folder.mPath("printed");
    // The lambda marks the run as a probe, sends standard output into `printed`, silences errors,
    // and runs the copy filtered down to the Probe test; execl returns only when it fails, leaving
    // exit status 127.
    const pid_t probe = StartChild([&] {
        setenv(kProbeVariable, "1", 1);
        const int out = open(printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int none = open("/dev/null", O_WRONLY);
        dup2(out, STDOUT_FILENO);
        dup2(none, STDERR_FILENO);
        execl(executable.c_str(), executable.c_str(), "--gtest_filter=MainBundle.Probe", nullptr);
        _exit(127);
    });
    // A probe that fails to start, crashes or hangs past 30 seconds shows up as a nonzero status.
    EXPECT_EQ(WaitForChild(probe, std::chrono::seconds(30)), 0) << executable;
    std::string const output = ReadWholeFile(printed);
    std::string::size_type start = output.find("package=");
    // "no answer" tells a probe that printed nothing apart from one that found no package and
    // printed "none".
    if (start == std::string::npos)
        return "no answer";
    // The 8 skips "package=": for "package=/a.app\n" with start 0, the answer is the text from 8
    // up to the newline.
    return output.substr(start + 8, output.find('\n', start) - start - 8);
}

// Copies the running test program to Contents/MacOS/probe and gives its owner every permission;
// `withResources` decides whether Contents/Resources exists.
fs::path MakePackage(fs::path const& package, bool withResources)
{
    fs::create_directories(package / "Contents" / "MacOS");
    if (withResources)
        fs::create_directories(package / "Contents" / "Resources");
    fs::path executable = package / "Contents" / "MacOS" / "probe";
    fs::copy_file("/proc/self/exe", executable);
    fs::permissions(executable, fs::perms::owner_all);
    return executable;
}

} // namespace

// Runs inside a copied package and prints "package=" followed by either the package folder or
// "none", for ProbeMainBundle to read.
TEST(MainBundle, Probe)
{
    if (!std::getenv(kProbeVariable))
        GTEST_SKIP() << "run inside a copied package by the tests below";
    CFBundleRef bundle = CFBundleGetMainBundle();
    if (!bundle) {
        std::printf("package=none\n");
        return;
    }
    CFURLRef url = CFBundleCopyBundleURL(bundle);
    CFStringRef path = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
    std::printf("package=%s\n", PathOf(path).c_str());
    // Both objects come from Copy calls, so this test owns them and releases them.
    CFRelease(url);
    CFRelease(path);
}

TEST(MainBundle, IsTheFolderHoldingContentsResourcesAboveTheExecutable)
{
    TempFolder folder("cf");
    fs::path canonical = fs::canonical(folder.mPath());

    fs::path plain = canonical / "Quorvale.app";
    MakePackage(plain, true);
    EXPECT_EQ(ProbeMainBundle(plain / "Contents/MacOS/probe"), plain.string());

    // Started through a link elsewhere, the program still finds its package.
    fs::create_directories(canonical / "bin");
    // The link lies outside the package, yet the expected answer is the package itself and not the
    // folder holding the link.
    fs::create_symlink(plain / "Contents/MacOS/probe", canonical / "bin" / "quorvale");
    EXPECT_EQ(ProbeMainBundle(canonical / "bin" / "quorvale"), plain.string());

    // Paths longer than any fixed buffer of the callers come back whole.
    fs::path deep = canonical;
    for (int i = 0; i < 6; ++i)
        deep /= std::string(50, 'd');
    fs::path longPackage = deep / "Quorvale Game.app";
    MakePackage(longPackage, true);
    EXPECT_GT(longPackage.string().size(), 300u);
    EXPECT_EQ(ProbeMainBundle(longPackage / "Contents/MacOS/probe"), longPackage.string());

    fs::path bare = canonical / "Bare.app";
    MakePackage(bare, false);
    // Without Contents/Resources the folder does not count as a package.
    EXPECT_EQ(ProbeMainBundle(bare / "Contents/MacOS/probe"), "none");
}

TEST(CFString, GetCStringFitsOnlyWhatTheBufferAndEncodingHold)
{
    struct Case {
        const char* text;
        CFIndex bufferSize;
        CFStringEncoding encoding;
        bool fits;
    } cases[] = {
        {"/opt/Quorvale.app", 18, kCFStringEncodingASCII, true},  // exactly with its zero
        {"/opt/Quorvale.app", 17, kCFStringEncodingASCII, false}, // one byte short
        {"", 1, kCFStringEncodingASCII, true},
        {"", 0, kCFStringEncodingASCII, false},
        {"/home/j\xc3\xb6rg/Quorvale.app", 64, kCFStringEncodingASCII, false},
        {"/home/j\xc3\xb6rg/Quorvale.app", 64, kCFStringEncodingUTF8, true},
    };
    for (Case const& c : cases) {
        char buffer[64];
        // The buffer is filled with '#' so that any byte written at or past bufferSize shows up in
        // the loop at 249.
        std::memset(buffer, '#', sizeof buffer);
        CFStringRef string = QuorvCFConstantString(c.text);
        Boolean fits = CFStringGetCString(string, buffer, c.bufferSize, c.encoding);
        EXPECT_EQ(static_cast<bool>(fits), c.fits) << c.text << " in " << c.bufferSize;
        if (c.fits) {
            EXPECT_STREQ(buffer, c.text);
        }
        // Checked even when the conversion fails: a refused string must not write past the buffer
        // either.
        for (CFIndex i = c.bufferSize; i < static_cast<CFIndex>(sizeof buffer); ++i)
            ASSERT_EQ(buffer[i], '#') << "written past the buffer at " << i;
    }
}

// In the table, a URL needs a scheme that begins with a letter and something after the colon;
// spaces, quotes and line breaks are refused.
TEST(CFURL, OnlyAbsoluteAddressesMakeURLs)
{
    struct Case {
        const char* address;
        bool isURL;
    } cases[] = {
        {"https://quorvale.example.org/vote", true},
        {"http://localhost:8080/a?b=1&c=%20#top", true},
        {"mailto:someone@example.org", true},
        {"", false},
        {"quorvale.example.org/vote", false},
        {"/etc/passwd", false},
        {"https:", false},
        {"1http://x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"quoted\"", false},
        {"https://example.org/\nsecond line", false},
    };
    for (Case const& c : cases) {
        CFURLRef url =
            CFURLCreateWithString(kCFAllocatorDefault, QuorvCFConstantString(c.address), nullptr);
        EXPECT_EQ(url != nullptr, c.isURL) << c.address;
        if (url)
            CFRelease(url);
    }
}

class LaunchServicesTest : public ::testing::Test {
protected:
    OSStatus Open(const char* address)
    {
        CFURLRef url =
            CFURLCreateWithString(kCFAllocatorDefault, QuorvCFConstantString(address), nullptr);
        EXPECT_NE(url, nullptr) << address;
        // An address that makes no URL counts as not opened, and the EXPECT above still reports
        // it.
        if (!url)
            return kLSApplicationNotFoundErr;
        OSStatus status = LSOpenCFURLRef(url, nullptr);
        CFRelease(url);
        return status;
    }

    RecordingOpener opener;
};

TEST_F(LaunchServicesTest, WebAddressReachesTheOpenerAsOneUntouchedArgument)
{
    // Characters a shell would act on must arrive literally.
    const char* address = "https://quorvale.example.org/vote?a=$(touch%20x);b='id'&c=*";
    EXPECT_EQ(Open(address), noErr);
    EXPECT_EQ(opener.mWaitForRecord(), std::string(address) + "\n");
    EXPECT_FALSE(fs::exists(fs::path(opener.mFolder()) / "x"));
}

TEST_F(LaunchServicesTest, AnythingButAWebAddressOpensNothing)
{
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "http://",
                                "https:///no-host", "ftp://example.org/", "mailto:a@b.org"})
        EXPECT_EQ(Open(address), kLSApplicationNotFoundErr) << address;
    EXPECT_EQ(Open("http://example.org/"), noErr);
    // Only the last address is in the record, so none of the refused ones ever reached the opener.
    EXPECT_EQ(opener.mWaitForRecord(), "http://example.org/\n");
}

namespace {

// Children of this process that have ended and were not collected.
int Zombies()
{
    int zombies = 0;
    // Entries without a readable stat file fail getline and are skipped; this covers non-process
    // files and processes that ended during the scan.
    for (fs::directory_entry const& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, not ')'.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        long parent = 0;
        if (rest >> state >> parent && parent == getpid() && state == 'Z')
            ++zombies;
    }
    return zombies;
}

} // namespace

// The game's descriptors (here a file and a socket, as the X connection is)
// stay in the game; the opener, once ended, is collected without a wait.
TEST_F(LaunchServicesTest, TheOpenerGetsNoneOfTheGamesDescriptorsAndLeavesNoZombie)
{
    fs::path const marker = fs::path(opener.mFolder()) / "game-file";
    WriteWholeFile(marker, "the game's own");
    // The file and the sockets are opened without close-on-exec, so only the opener's start can
    // keep them out of the child.
    int const file = open(marker.c_str(), O_RDONLY);
    int sockets[2];
    ASSERT_GE(file, 0);
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);

    // The opener lists its own descriptors; ls -l shows each one's target, so the file's path or
    // "socket:" would appear in the listing.
    opener.mRecordOutputOf("ls -l /proc/$$/fd");

    EXPECT_EQ(Open("https://quorvale.example.org/vote"), noErr);
    std::string const descriptors = opener.mWaitForRecord();
    ASSERT_NE(descriptors, "");
    EXPECT_EQ(descriptors.find(marker.string()), std::string::npos) << descriptors;
    EXPECT_EQ(descriptors.find("socket:"), std::string::npos) << descriptors;

    // Polls for up to 5 seconds (500 times 10 ms) while the opener ends and is collected, without
    // the test waiting on it.
    for (int i = 0; i < 500 && Zombies() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Zombies(), 0);
    close(file);
    close(sockets[0]);
    close(sockets[1]);
}

namespace {

// Whether `signal` is in a mask of /proc/<pid>/status ("SigIgn:\t0000...").
bool InMask(std::string const& status, const char* mask, int signal)
{
    std::string::size_type const at = status.find(std::string(mask) + ":\t");
    // A missing field counts as a set bit, so the EXPECT_FALSE checks fail instead of passing
    // quietly.
    if (at == std::string::npos)
        return true;
    unsigned long long const bits =
        std::stoull(status.substr(at + std::strlen(mask) + 2), nullptr, 16);
    // The mask is hexadecimal and signal n is bit n-1: a mask ending in 1 holds signal 1 only.
    return (bits >> (signal - 1)) & 1;
}

} // namespace

// What the game ignores, blocks or set for itself stays in the game: the
// opener starts with every signal at its default, none blocked, and without
// a withheld setting, while the player's own settings reach it.
TEST_F(LaunchServicesTest, TheOpenerGetsNoneOfTheGamesSignalSettingsOrWithheldSettings)
{
    // Prints the shell's own ignored and blocked masks and its environment lines for GDK_GL and
    // QUORV_ names.
    opener.mRecordOutputOf(
        "{ grep -E '^Sig(Ign|Blk):' /proc/$$/status; "
        "env | grep -E '^(GDK_GL|QUORV_)' | sort; }",
        "/bin/bash");

    struct sigaction ignoring = {};
    ignoring.sa_handler = SIG_IGN;
    struct sigaction savedXfsz, savedUsr1;
    sigaction(SIGXFSZ, &ignoring, &savedXfsz);
    sigaction(SIGUSR1, &ignoring, &savedUsr1);
    sigset_t blocked, savedMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    // The mask change affects only this thread; the previous mask is saved and restored at the
    // end.
    pthread_sigmask(SIG_BLOCK, &blocked, &savedMask);
    setenv("GDK_GL", "the player's own", 1);
    setenv("QUORV_GDK_GL_NEIGHBOUR", "kept", 1);

    EXPECT_EQ(Open("https://quorvale.example.org/vote"), noErr);
    std::string const before = opener.mWaitForRecord();
    EXPECT_NE(before.find("GDK_GL=the player's own\n"), std::string::npos) << before;

    // The first record is deleted so that what is read next can only come from the second opening.
    fs::remove(opener.mRecordPath());
    setenv("GDK_GL", "disable", 1);
    QuorvLSWithholdSetting("GDK_GL");
    EXPECT_EQ(Open("https://quorvale.example.org/vote"), noErr);
    std::string const after = opener.mWaitForRecord();
    EXPECT_EQ(after.find("GDK_GL="), std::string::npos) << after;
    // Withholding matches the whole name: a variable that merely contains GDK_GL still passes
    // through.
    EXPECT_NE(after.find("QUORV_GDK_GL_NEIGHBOUR=kept\n"), std::string::npos) << after;
    for (std::string const& status : {before, after}) {
        EXPECT_FALSE(InMask(status, "SigIgn", SIGXFSZ)) << status;
        EXPECT_FALSE(InMask(status, "SigIgn", SIGUSR1)) << status;
        EXPECT_FALSE(InMask(status, "SigBlk", SIGUSR2)) << status;
    }

    // Everything is restored so later tests in this process do not inherit the ignored signals,
    // the block or the variables.
    unsetenv("GDK_GL");
    unsetenv("QUORV_GDK_GL_NEIGHBOUR");
    pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    sigaction(SIGXFSZ, &savedXfsz, nullptr);
    sigaction(SIGUSR1, &savedUsr1, nullptr);
}
