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
// Every game that saves such a file does so under an advisory lock on its
// folder, which lets a game read the file, merge and write it back without
// losing what another running game saved in between, and lets it remove the
// temporary files of a save that was killed.
class tPlayerFile {
public:
    enum tOpening { kOpened, kMissing, kRefused };

    // Links in the path are followed to the file they lead to.
    explicit tPlayerFile(const std::string& path);
    // Releases the lock.
    ~tPlayerFile();
    tPlayerFile(const tPlayerFile&) = delete;
    tPlayerFile& operator=(const tPlayerFile&) = delete;

    // kOpened with a stream the caller closes; kMissing when nothing is
    // there; kRefused for anything else. Never waits on a FIFO or a device.
    tOpening mOpen(std::FILE*& stream) const;

    // Waits a few seconds at most for the lock; a game that holds it longer
    // is taken to be stuck, and the save goes on without it rather than hang.
    void mLock();

    // False, with the old file as it was and no temporary file left, when
    // the file must not be replaced or any step fails (a full disk, a
    // file-size limit, a folder that cannot be written).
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
