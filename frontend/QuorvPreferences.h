#ifndef QUORVPREFERENCES_H
#define QUORVPREFERENCES_H

#include "tQuorvGame.h"

// The player's four settings, carried from run to run by the toolkit's
// configuration store. Never instantiated: the front end reads and writes the
// members directly.
//
// The store follows the XDG layout: the settings file is
// $XDG_CONFIG_HOME/<AppName>.conf (normally ~/.config/Quorvale.conf), apart
// from the per-user data folder $XDG_DATA_HOME/<AppName> (normally
// ~/.local/share/Quorvale, see UserDataFolder) where the high scores live.
// The classic layout would put the settings file at ~/.<AppName>, the path
// the toolkit also gives its own data folder. UseXdgFileLayout switches the
// toolkit's settings file to XDG; the application calls it at the start of
// OnInit, and every load and save calls it again before taking the store.
class QuorvPreferences {
public:
    QuorvPreferences() = delete;

    // Reads the four keys; a missing key, or a value the engine and the sound
    // player cannot use, gives the default. Hands the game type to the engine
    // and the volume to the sound player.
    static void LoadPreferences();
    // Hands the game type and volume on, stops the title and in-play music
    // when music is off, and writes into the file (making the settings folder
    // when it is missing) the keys changed since this game last read or wrote
    // them, leaving those another running game saved; the final save also
    // deletes the store. A file far larger than the game writes one, or one
    // that cannot be read, is never read or replaced.
    static void SavePreferences(bool finalSave);

    static void UseXdgFileLayout();

    static GameType gameType;
    static double soundVolume;
    static bool playMusic;
    static bool useReticle;
};

#endif
