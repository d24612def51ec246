#include "tPlayerFile.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary files are named "<file>.tmp-XXXXXX". "<file>.tmp" alone counts as
// one too: a save that writes through that single fixed name and is killed
// leaves it behind, and nothing else would ever remove it.
const char kTemporaryMark[] = ".tmp";
const std::size_t kRandomLength = 6;
const char kRandomAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

const int kLockPauseMilliseconds = 10;

// Links leading to links, as far as the system itself would follow them.
const int kMaxLinks = 40;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path at the end of the links, which need not exist. A path that still
// names a link afterwards leads nowhere a file could be.
std::string FollowLinks(std::string path)
{
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            break;
        char target[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target)
            break;
        const std::string link(target, static_cast<std::size_t>(length));
        path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
    }
    return path;
}

// Unique enough that two games rarely try the same name; creating the file
// exclusively makes sure they never share one.
std::string RandomSuffix()
{
    static uint64_t counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    uint64_t bits = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30)
                    ^ (static_cast<uint64_t>(getpid()) << 20) ^ (++counter * 0x9E3779B97F4A7C15ull);
    std::string suffix;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        bits ^= bits >> 31;
        bits *= 0xBF58476D1CE4E5B9ull;
        bits ^= bits >> 27;
        suffix += kRandomAlphabet[bits % (sizeof kRandomAlphabet - 1)];
    }
    return suffix;
}

bool WriteAll(int descriptor, const std::string& contents)
{
    const char* next = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = write(descriptor, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool IsRandomSuffix(const std::string& text)
{
    return text.size() == kRandomLength
           && text.find_first_not_of(kRandomAlphabet) == std::string::npos;
}

} // namespace

tPlayerFile::tPlayerFile(const std::string& path)
    : fPath(FollowLinks(path)),
      fFolder(FolderOf(fPath)),
      fName(NameOf(fPath)),
      fFolderDescriptor(-1),
      fLocked(false)
{
}

tPlayerFile::~tPlayerFile()
{
    if (fFolderDescriptor >= 0)
        close(fFolderDescriptor);
}

tPlayerFile::tOpening tPlayerFile::mOpen(std::FILE*& stream) const
{
    stream = nullptr;
    // Asked before opening: opening a FIFO waits for a writer, and opening a
    // device may do more than read.
    struct stat info;
    if (stat(fPath.c_str(), &info) != 0)
        return errno == ENOENT ? kMissing : kRefused;
    if (!S_ISREG(info.st_mode))
        return kRefused;

    const int descriptor = open(fPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? kMissing : kRefused;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return kRefused;
    }
    if (info.st_size > kMaxSize) {
        close(descriptor);
        return kTooLarge;
    }
    stream = fdopen(descriptor, "r");
    if (stream == nullptr) {
        close(descriptor);
        return kRefused;
    }
    return kOpened;
}

tPlayerFile::tLocking tPlayerFile::mLock(int patience)
{
    if (fFolderDescriptor < 0)
        fFolderDescriptor = open(fFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fFolderDescriptor < 0)
        return kCannotLock;
    if (fLocked)
        return kLocked;
    for (int waited = 0; waited <= patience; waited += kLockPauseMilliseconds) {
        if (flock(fFolderDescriptor, LOCK_EX | LOCK_NB) == 0) {
            fLocked = true;
            break;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return kCannotLock;
        usleep(kLockPauseMilliseconds * 1000);
    }
    // Only under the lock is no other game in the middle of a save, so only
    // then is every temporary file one that a killed save left behind.
    if (!fLocked)
        return kHeldElsewhere;
    mRemoveKilledSavesTemporaries();
    return kLocked;
}

// Root may write any file, so for root the mode bits decide alone: a file
// with no write bit at all is read-only, as one without an execute bit is
// not run.
bool tPlayerFile::mIsReadOnly() const
{
    struct stat info;
    if (stat(fPath.c_str(), &info) != 0)
        return false;
    if (geteuid() == 0)
        return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return faccessat(AT_FDCWD, fPath.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

bool tPlayerFile::mReplace(const std::string& contents)
{
    if (!fLocked || mIsReadOnly())
        return false;
    struct stat info;
    bool keepMode = false;
    if (lstat(fPath.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return false;
        const int readable = open(fPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (readable < 0)
            return false;
        close(readable);
        keepMode = true;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = fFolder + "/" + fName + kTemporaryMark + "-" + RandomSuffix();
        // A new file gets what the player's file-creation mask allows, as any
        // other file the game creates; a replaced one keeps its permissions,
        // and is never readable to others while it is written.
        descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          keepMode ? 0600 : 0666);
        if (descriptor < 0 && errno != EEXIST)
            return false;
    }
    if (descriptor < 0)
        return false;

    bool written = (!keepMode || fchmod(descriptor, info.st_mode & 0777) == 0)
                   && WriteAll(descriptor, contents) && fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written || rename(temporary.c_str(), fPath.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }

    // The rename reaches the disk with the folder.
    if (fFolderDescriptor >= 0) {
        fsync(fFolderDescriptor);
    } else {
        const int folder = open(fFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder >= 0) {
            fsync(folder);
            close(folder);
        }
    }
    return true;
}

// The locked folder is listed, not whatever its path leads to now, through a
// descriptor of its own, since closedir closes the one it reads. The copy
// shares the position of the locked descriptor, so the listing starts over.
void tPlayerFile::mRemoveKilledSavesTemporaries() const
{
    const int listing = fcntl(fFolderDescriptor, F_DUPFD_CLOEXEC, 0);
    if (listing < 0)
        return;
    DIR* folder = fdopendir(listing);
    if (folder == nullptr) {
        close(listing);
        return;
    }
    rewinddir(folder);
    while (const dirent* item = readdir(folder)) {
        const std::string name = item->d_name;
        if (mIsOwnTemporary(name))
            unlinkat(fFolderDescriptor, name.c_str(), 0);
    }
    closedir(folder);
}

bool tPlayerFile::mIsOwnTemporary(const std::string& name) const
{
    const std::string stem = fName + kTemporaryMark;
    if (name.compare(0, stem.size(), stem) != 0)
        return false;
    const std::string rest = name.substr(stem.size());
    return rest.empty() || (rest[0] == '-' && IsRandomSuffix(rest.substr(1)));
}
