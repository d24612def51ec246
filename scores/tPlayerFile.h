#ifndef T_PLAYER_FILE_H
#define T_PLAYER_FILE_H

#include <cstdio>
#include <string>

// A file that holds a player's data (the high scores, the settings), read
// only when it is a regular file and replaced only whole.
//
// A replacement is written to a temporary file of its own beside the file,
// created exclusively, flushed to disk and renamed over the file; the folder
// is then synced, so a crash or a power cut leaves the old file or the new
// one, never a torn or empty one. A link stays a link: the file it leads to
// is the one replaced. Anything that exists under the name but cannot be
// read as a regular file is never replaced, since it may hold data the game
// cannot see.
//
// A file the player made read-only is never replaced either, whoever plays:
// root, whom the system would let write it, is held to its mode bits.
//
// Every game that saves such a file does so under an advisory lock on its
// folder, which lets a game read the file, merge and write it back without
// losing what another running game saved in between, and lets it remove the
// temporary files of a save that was killed. Nothing is written without it.
class tPlayerFile {
public:
    enum tOpening { kOpened, kMissing, kRefused, kTooLarge };

    // The game writes these files at a few kilobytes; reading one of
    // gigabytes would hold the window for minutes and fill the memory.
    static constexpr long kMaxSize = 1 << 20;

    // Links in the path are followed to the file they lead to.
    explicit tPlayerFile(const std::string& path);
    // Releases the lock.
    ~tPlayerFile();
    tPlayerFile(const tPlayerFile&) = delete;
    tPlayerFile& operator=(const tPlayerFile&) = delete;

    // kOpened with a stream the caller closes; kMissing when nothing is
    // there; kTooLarge past kMaxSize; kRefused for anything else. Never
    // waits on a FIFO or a device.
    tOpening mOpen(std::FILE*& stream) const;

    enum tLocking { kLocked, kHeldElsewhere, kCannotLock };

    // How long a save waits for the lock, in milliseconds. A save holds it
    // for milliseconds, so a game that holds it longer is stuck or stopped:
    // while the window is up it is not waited for, and the caller keeps what
    // it meant to write for a later try; at exit nothing is left on screen to
    // freeze, and that try is the last.
    static constexpr int kPlayingPatience = 500;
    static constexpr int kExitPatience = 5000;

    // kHeldElsewhere when another game still holds the lock after the
    // patience; kCannotLock when the folder cannot be opened or its file
    // system knows no locks.
    tLocking mLock(int patience);

    // The file exists and its mode bits forbid this player to write it.
    bool mIsReadOnly() const;

    // False, with the old file as it was and no temporary file left, when
    // the lock is not held, the file must not be replaced (read-only, or not
    // a file that can be read) or any step fails (a full disk, a file-size
    // limit, a folder that cannot be written).
    bool mReplace(const std::string& contents);

private:
    void mRemoveKilledSavesTemporaries() const;
    bool mIsOwnTemporary(const std::string& name) const;

    std::string fPath;
    std::string fFolder;
    std::string fName;
    int fFolderDescriptor;
    bool fLocked;
};

#endif
