/*
 * Owns every game sound in a map from id to tSoundData, choosing the class by file extension. WAV
 * names become OpenAL effects loaded at once; MP3 names become movie tracks that load on play.
 * mInit must run first, because CreateEffect needs the device and context that ALUT opens there.
 * The destructor deletes every sound before alutExit. Overall loudness is the OpenAL listener
 * gain: mSetGainLevel also passes it to each sound, and mPlaySound reads it back as the starting
 * volume.
 */
#include "tSoundPlayer.h"

#include "tSoundDataMp3.h"
#include "tSoundDataWav.h"

#include <AL/al.h>
#include <AL/alut.h>

#include <cctype>
#include <cstdio>
#include <string>

tSoundPlayer gSoundPlayer;

namespace {

const ALfloat ListenerPos[] = {0.0f, 0.0f, 0.0f};
const ALfloat ListenerVel[] = {0.0f, 0.0f, 0.0f};
// The "at" vector, then the "up" vector.
const ALfloat ListenerOri[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
const ALfloat SourcePos[] = {0.0f, 0.0f, 0.0f};
const ALfloat SourceVel[] = {0.0f, 0.0f, 0.0f};

bool ContainsIgnoringCase(char const* text, char const* part)
{
    // Only the text is lowered, so `part` must already be lower case; "SOUND.WAV" matches ".wav".
    // The extension may appear anywhere in the name, not only at its end.
    std::string lowered(text);
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lowered.find(part) != std::string::npos;
}

// The installed ALUT asks for a loop flag as well; the game does not use it.
void LoadWAVFile(char const* file, ALenum* format, void** data, ALsizei* size, ALsizei* frequency)
{
    ALboolean loop = AL_FALSE;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    alutLoadWAVFile(reinterpret_cast<ALbyte*>(const_cast<char*>(file)), format, data, size,
                    frequency, &loop);
#pragma GCC diagnostic pop
}

void UnloadWAV(ALenum format, void* data, ALsizei size, ALsizei frequency)
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    alutUnloadWAV(format, data, size, frequency);
#pragma GCC diagnostic pop
}

// An effect the factory gives up on leaves no OpenAL names behind.
tSoundData* GiveUpEffect(ALuint buffer, ALuint source)
{
    // Zero marks a name that was never generated, so only existing names are deleted.
    if (source != 0)
        alDeleteSources(1, &source);
    if (buffer != 0)
        alDeleteBuffers(1, &buffer);
    // Reading the error clears it, so later OpenAL checks do not see this effect's failure.
    alGetError();
    return nullptr;
}

tSoundData* CreateEffect(char const* file)
{
    ALuint buffer = 0;
    ALuint source = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return GiveUpEffect(0, 0);

    // Start empty, so that an unreadable file reaches OpenAL as an empty request.
    ALenum format = 0;
    void* data = nullptr;
    ALsizei size = 0;
    ALsizei frequency = 0;
    LoadWAVFile(file, &format, &data, &size, &frequency);
    // OpenAL copies the samples into its buffer, which is why ALUT's copy can be unloaded right
    // after.
    alBufferData(buffer, format, data, size, frequency);
    UnloadWAV(format, data, size, frequency);

    // OpenAL keeps the first error until it is read, so this also catches a
    // failed load or copy.
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR)
        return GiveUpEffect(buffer, 0);

    // The source gets unit pitch and gain at the origin, not looping; mPlay sets looping for each
    // play.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcefv(source, AL_POSITION, SourcePos);
    alSourcefv(source, AL_VELOCITY, SourceVel);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    if (alGetError() != AL_NO_ERROR)
        return GiveUpEffect(buffer, source);
    return new tSoundDataWav(buffer, source);
}

} // namespace

tSoundPlayer::tSoundPlayer()
{
}

tSoundPlayer::~tSoundPlayer()
{
    // Sounds are deleted while the audio context still exists, since effects delete OpenAL names
    // in their destructors.
    for (auto& entry : fSounds)
        delete entry.second;
    fSounds.clear();
    alutExit();
}

void tSoundPlayer::mInit(int* argc, char** argv)
{
    // ALUT may consume its own options from the command line.
    alutInit(argc, argv);
    alListenerfv(AL_POSITION, ListenerPos);
    alListenerfv(AL_VELOCITY, ListenerVel);
    alListenerfv(AL_ORIENTATION, ListenerOri);
    alListenerf(AL_GAIN, 1.0f);
    // A failure of the movie services is only reported; start-up goes on.
    if (EnterMovies() != noErr)
        std::fprintf(stderr, "Unable to initialze QuickTime!\n");
}

tSoundData* tSoundPlayer::mCreateSoundDataObject(char const* file)
{
    // The WAV test runs first, so a name containing both extensions becomes an effect.
    if (ContainsIgnoringCase(file, ".wav"))
        return CreateEffect(file);
    if (ContainsIgnoringCase(file, ".mp3"))
        return new tSoundDataMp3(file);
    return nullptr;
}

void tSoundPlayer::mPreloadSound(long id, char const* file)
{
    // The file is loaded before the id is looked up, so a duplicate id still costs a load.
    tSoundData* sound = mCreateSoundDataObject(file);
    if (sound == nullptr)
        return;
    // A second object for an id never replaces the first; the newcomer is
    // dropped so nothing leaks.
    if (!fSounds.emplace(static_cast<std::int32_t>(id), sound).second)
        delete sound;
}

void tSoundPlayer::mPlaySound(long id, bool loop)
{
    auto found = fSounds.find(static_cast<std::int32_t>(id));
    if (found != fSounds.end())
        found->second->mPlay(loop, mGetGainLevel());
}

void tSoundPlayer::mStopSound(long id)
{
    auto found = fSounds.find(static_cast<std::int32_t>(id));
    if (found != fSounds.end())
        found->second->mStop();
}

bool tSoundPlayer::mIsPlaying(long id)
{
    auto found = fSounds.find(static_cast<std::int32_t>(id));
    return found != fSounds.end() && found->second->mIsPlaying();
}

void tSoundPlayer::mPlayMusic(SoundId track, bool loop)
{
    // The requested track is not stopped here, but its own mPlay restarts it: playing kTitleMusic
    // while it plays reopens the file from the start.
    for (SoundId other : kMusicTracks)
        if (other != track)
            mStopSound(other);
    mPlaySound(track, loop);
}

void tSoundPlayer::mSetGainLevel(float gain)
{
    // Effects change loudness at once through the listener; tracks receive the gain through
    // mSetVolume.
    alListenerf(AL_GAIN, gain);
    for (auto& entry : fSounds)
        entry.second->mSetVolume(gain);
}

float tSoundPlayer::mGetGainLevel()
{
    ALfloat gain = 0.0f;
    // Reports what OpenAL holds: the last value set, or 1 after mInit.
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void tSoundPlayer::mUpdateSounds()
{
    for (auto& entry : fSounds) {
        tSoundData* sound = entry.second;
        // Only sounds that report playing are serviced. A false from mUpdate frees that sound's
        // memory but keeps its entry in the map.
        if (sound->mIsPlaying() && !sound->mUpdate())
            sound->mReleaseMemory();
    }
}
