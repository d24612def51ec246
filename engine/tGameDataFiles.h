#ifndef TGAMEDATAFILES_H
#define TGAMEDATAFILES_H

#include <string>

class tQuorvGame;

// The engine's four data files, by the names they have in the resources
// folder, and their loading in the order start-up loads them. Start-up reads
// them from the working folder; the window tests, the headless player, the
// moves fuzz target and the level checker from folders of their own.
class tGameDataFiles {
public:
    static constexpr const char* kAtomFrequencyFile = "DefaultAtomFrequency.txt";
    static constexpr const char* kLevelDefaultsFile = "DefaultLevelData.txt";
    static constexpr const char* kArcadeLevelsFile = "arcade_levels.txt";
    static constexpr const char* kSurvivalLevelsFile = "survival_levels.txt";

    // Every data file's lines are read into a buffer of this size, so a
    // longer line arrives in pieces and each piece is read as a line of its
    // own.
    static constexpr int kLineBufferSize = 256;

    // What goes before a file's name to find it in `folder`: nothing for the
    // working folder (an empty folder), else the folder and one slash.
    static std::string mPrefix(const std::string& folder);

    // The default atom frequencies, then the level defaults, from `folder`;
    // an empty folder is the working folder. The atom table is added to, not
    // replaced.
    static void mLoadDefaults(const std::string& folder);

    // The defaults, then the arcade and the survival level list into `game`.
    // The lists' entries name files in the same folder, and are taken as they
    // stand when it is the working folder. True when both lists were read; a
    // file that cannot be opened is reported on standard error by its reader
    // and leaves its table as it was.
    static bool mLoad(tQuorvGame& game, const std::string& folder);
};

#endif
