#ifndef TEMPFOLDER_H
#define TEMPFOLDER_H

#include <sys/types.h>

#include <string>

// An empty folder of its own under the system's temporary folder ($TMPDIR, or
// /tmp), removed with everything in it when the object goes. A folder still
// there when the process exits (a static one, or one whose owner never got to
// its end, as in the child of a death test) is removed then. Only the process
// that made a folder removes it, never a child forked from it.
class TempFolder {
public:
    // The folder is named "quorv-<what>-" and six random characters.
    explicit TempFolder(const std::string& what = "test");
    ~TempFolder();

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& mPath() const { return fPath; }

    // The path of `name` inside the folder.
    std::string mPath(const std::string& name) const { return fPath + "/" + name; }

    // Writes `contents` byte for byte to the file `name` in the folder, as
    // WriteWholeFile does, and returns its path.
    std::string mWrite(const std::string& name, const std::string& contents) const;

private:
    std::string fPath;
    pid_t fOwner;
};

#endif
