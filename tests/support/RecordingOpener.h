#ifndef RECORDINGOPENER_H
#define RECORDINGOPENER_H

#include <string>

#include "TempFolder.h"

// A stand-in for the desktop's opener while the object lives: an "xdg-open"
// first on the PATH, in a folder of its own, that writes the arguments it was
// given, one a line, to its record. The record appears whole or not at all.
class RecordingOpener {
public:
    RecordingOpener();
    ~RecordingOpener();

    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // From now on the opener records what the shell `command` prints instead,
    // run by `shell` (dash, the usual /bin/sh, clears the signal mask it
    // starts with; bash shows it as it came).
    void mRecordOutputOf(const std::string& command, const std::string& shell = "/bin/sh");

    const std::string& mFolder() const { return fFolder.mPath(); }
    const std::string& mRecordPath() const { return fRecord; }

    // The game does not wait for the opener, so this waits up to five seconds
    // for the record; empty when the opener never ran.
    std::string mWaitForRecord() const;

private:
    TempFolder fFolder;
    std::string fRecord;
    std::string fSavedPath;
};

#endif
