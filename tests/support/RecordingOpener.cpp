/*
 * Builds a shell script named xdg-open in a folder of its own and puts that folder first on PATH
 * for the object's life. The script writes to a .part file and then renames it, so a reader
 * polling for the record never sees it half written.
 */
#include "RecordingOpener.h"

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "WholeFile.h"

RecordingOpener::RecordingOpener() : fFolder("opener"), fRecord(fFolder.mPath("opened.txt"))
{
    mRecordOutputOf("printf '%s\\n' \"$@\"");
    // The script has to be executable, or the shell will not run it when looking it up as a
    // command.
    std::filesystem::permissions(fFolder.mPath("xdg-open"), std::filesystem::perms::owner_all);
    // Without a PATH, commands are looked for in the usual places.
    const char* path = std::getenv("PATH");
    fSavedPath = path != nullptr ? path : "/usr/bin:/bin";
    setenv("PATH", (fFolder.mPath() + ":" + fSavedPath).c_str(), 1);
}

RecordingOpener::~RecordingOpener()
{
    setenv("PATH", fSavedPath.c_str(), 1);
}

void RecordingOpener::mRecordOutputOf(const std::string& command, const std::string& shell)
{
    fFolder.mWrite("xdg-open", "#!" + shell + "\n" + command + " > '" + fRecord + ".part'\nmv '"
                                   + fRecord + ".part' '" + fRecord + "'\n");
}

std::string RecordingOpener::mWaitForRecord() const
{
    for (int i = 0; i < 500 && !std::filesystem::exists(fRecord); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ReadWholeFile(fRecord);
}
