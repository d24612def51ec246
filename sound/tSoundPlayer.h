#ifndef TSOUNDPLAYER_H
#define TSOUNDPLAYER_H

#include "SoundId.h"

#include <cstdint>
#include <map>

class tSoundData;

// Keeps every sound of the game under its SoundId. The overall gain lives in
// the OpenAL listener, not here, so effects that already play follow it at once.
class tSoundPlayer {
public:
    tSoundPlayer();
    ~tSoundPlayer();

    // Opens the audio device and the movie services; once, before any preload.
    void mInit(int* argc, char** argv);

    // Null when the file names neither a WAV nor an MP3 file, or the effect
    // could not be loaded.
    tSoundData* mCreateSoundDataObject(char const* file);
    // An id that already holds a sound keeps it.
    void mPreloadSound(long id, char const* file);

    // An id without a sound is ignored by all three.
    void mPlaySound(long id, bool loop);
    void mStopSound(long id);
    bool mIsPlaying(long id);
    // At most one music track plays: every other one stops before this one
    // starts, whichever screen or setting left it playing.
    void mPlayMusic(SoundId track, bool loop);

    void mSetGainLevel(float gain);
    float mGetGainLevel();

    // Keeps the music going; called every millisecond.
    void mUpdateSounds();

private:
    std::map<std::int32_t, tSoundData*> fSounds;

    tSoundPlayer(tSoundPlayer const&) = delete;
    tSoundPlayer& operator=(tSoundPlayer const&) = delete;
};

extern tSoundPlayer gSoundPlayer;

#endif
