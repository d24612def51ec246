#include "FuzzFile.h"
#include "QuorvMovies.h"
#include "tSoundData.h"
#include "tSoundDataMp3.h"
#include "tSoundPlayer.h"

#include <cstdlib>

// The sound files the game reads. Each input is tried as both kinds: as an
// effect, read by ALUT's WAV loader into an OpenAL buffer and played, and as
// a music track, decoded by the movie layer once and looping, started,
// advanced, paused, resumed and released. The track is driven through the
// movie layer's own calls, because the track class ends the process on any
// error they report: that is how the game meets a broken music file, not a
// finding.

namespace {

// Enough updates to requeue what the null device has played in the meantime;
// the first fill of a movie's queue already decodes several buffers.
const int kUpdates = 8;

void PlayAsEffect(const char* path)
{
    tSoundData* effect = gSoundPlayer.mCreateSoundDataObject(path);
    if (effect == nullptr)
        return;
    effect->mPlay(false, 1.0f);
    effect->mIsPlaying();
    effect->mPlay(true, 1.0f);
    effect->mStop();
    delete effect;
}

void PlayAsTrack(const char* path, bool loop)
{
    FSRef ref;
    Boolean isFolder = 0;
    FSSpec spec;
    SInt16 fileNumber = 0;
    // The file was just written: finding and opening it cannot fail.
    if (FSPathMakeRef(reinterpret_cast<const unsigned char*>(path), &ref, &isFolder) != noErr
        || isFolder
        || FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, &spec, nullptr) != noErr
        || OpenMovieFile(&spec, &fileNumber, fsRdPerm) != noErr)
        std::abort();

    Movie movie = nullptr;
    const OSErr made = NewMovieFromFile(&movie, fileNumber, nullptr, nullptr, 0, nullptr);
    // A file that is no movie is told apart, by the result and by the error
    // the track reads next, and gives no movie.
    if (made != GetMoviesError() || (made != noErr && movie != nullptr))
        std::abort();
    if (CloseMovieFile(fileNumber) != noErr)
        std::abort();
    if (made != noErr)
        return;

    if (loop && MakeMovieLoop(movie, false) != noErr)
        std::abort();
    SetMovieVolume(movie, MovieVolumeFromGain(0.5f));
    StartMovie(movie);
    for (int i = 0; i < kUpdates; ++i) {
        MoviesTask(nullptr, 0);
        // A looping movie never ends.
        if (IsMovieDone(movie) && loop)
            std::abort();
    }
    StopMovie(movie);
    StartMovie(movie);
    MoviesTask(movie, 0);
    DisposeMovie(movie);
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // OpenAL's null driver (ALSOFT_DRIVERS=null) stands in for a device.
    gSoundPlayer.mInit(nullptr, nullptr);
    // Without the movie services every track would fail alike and the
    // decoding would go untried.
    if (EnterMovies() != noErr)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        FuzzFile wav(data, size, "input.wav");
        PlayAsEffect(wav.mPath());
    }
    FuzzFile mp3(data, size, "input.mp3");
    PlayAsTrack(mp3.mPath(), false);
    PlayAsTrack(mp3.mPath(), true);
    return 0;
}
