#ifndef TGAMESOUNDFILES_H
#define TGAMESOUNDFILES_H

#include <string>

#include "SoundId.h"

class tSoundPlayer;

// The game's nineteen sound files in the resources folder, in the order
// start-up preloads them, and the preloading itself, which start-up, the
// window tests and the sound benchmark share.
class tGameSoundFiles {
public:
    struct tFile {
        SoundId fId;
        const char* fFileName;
    };
    static const tFile kFiles[19];

    // Preloads every file of the table into `player`, in the table's order,
    // from `folder`; an empty folder is the working folder, as at start-up.
    static void mPreload(tSoundPlayer& player, const std::string& folder);

    // Opens every music track of the table once, unplayed, from `folder`: a
    // track that cannot be played ends the process here, with the message
    // and status its first play would give, before a game can depend on it.
    // Only each file's start is read.
    static void mCheckMusic(const std::string& folder);
};

#endif
