/*
 * Plays one effect through its own OpenAL source, which is bound to an already-filled buffer.
 * Play, stop and the playing query are single calls on that source, and the destructor deletes
 * both OpenAL names.
 */
#include "tSoundDataWav.h"

#include <AL/al.h>

tSoundDataWav::tSoundDataWav(unsigned int buffer, unsigned int source)
    : fBuffer(buffer),
      fSource(source)
{
}

tSoundDataWav::~tSoundDataWav()
{
    tSoundDataWav::mReleaseMemory();
}

void tSoundDataWav::mPlay(bool loop, float volume)
{
    (void)volume;
    // Looping is set on every play, because the source starts out non-looping.
    alSourcei(fSource, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(fSource);
}

void tSoundDataWav::mStop()
{
    alSourceStop(fSource);
}

bool tSoundDataWav::mIsPlaying()
{
    ALint state = AL_STOPPED;
    alGetSourcei(fSource, AL_SOURCE_STATE, &state);
    // AL_INITIAL and AL_PAUSED both count as not playing.
    return state == AL_PLAYING;
}

void tSoundDataWav::mReleaseMemory()
{
    // The source goes first: OpenAL keeps a buffer that a source still holds.
    alDeleteSources(1, &fSource);
    alDeleteBuffers(1, &fBuffer);
}
