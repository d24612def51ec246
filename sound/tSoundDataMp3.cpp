/*
 * Wraps a music file as a movie of the platform's movie services. The movie is opened anew on
 * every play and disposed of on stop, so between plays only the path is held. The free helpers
 * turn a path into a file record and then a movie. When any step fails, they write a message to
 * standard error and end the process with status 1, so callers never get a half-made movie.
 * fMovieLoaded records whether fMovie holds a live movie, and most methods check it before
 * touching fMovie.
 */
#include "tSoundDataMp3.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void DieWithOSError(long status, char const* message)
{
    std::fprintf(stderr, "OS Error (%ld): %s", status, message);
    std::exit(1);
}

[[noreturn]] void DieWithMovieError(char const* message)
{
    // The movie services' last error code goes into the message, because the caller passes only
    // text.
    std::fprintf(stderr, "Movie error (%ld): %s", static_cast<long>(GetMoviesError()), message);
    std::exit(1);
}

void CheckMoviesError(char const* message)
{
    if (GetMoviesError() != noErr)
        DieWithMovieError(message);
}

} // namespace

void MakeFSSpecFromPath(char const* path, FSSpec* record)
{
    FSRef ref;
    Boolean isFolder = false;
    // The path is passed as bytes, hence the cast; a path that names no file fails here.
    OSStatus status = FSPathMakeRef(reinterpret_cast<unsigned char const*>(path), &ref, &isFolder);
    if (status != noErr)
        DieWithOSError(status, "Can't make FSRef from path\n");
    // A folder yields a valid reference but cannot be opened as a movie, so it gets its own
    // message.
    if (isFolder) {
        std::fprintf(stderr, "Path is a directory\n");
        std::exit(1);
    }
    // Only the FSSpec is wanted; no catalog fields are requested.
    status = FSGetCatalogInfo(&ref, kFSCatInfoNone, nullptr, nullptr, record, nullptr);
    if (status != noErr)
        DieWithOSError(status, "Can't convert FSRef to FSSpec\n");
}

void MakeMovieFromPath(char const* path, Movie* movie)
{
    FSSpec record;
    MakeFSSpecFromPath(path, &record);

    SInt16 fileNumber = 0;
    OSErr status = OpenMovieFile(&record, &fileNumber, fsRdPerm);
    if (status != noErr)
        DieWithOSError(status, "Can't open movie file\n");
    // Both the returned status and the pending movie error are checked, so a failure reported only
    // through GetMoviesError also ends the process.
    CheckMoviesError("Can't open movie file\n");

    status = NewMovieFromFile(movie, fileNumber, nullptr, nullptr, 0, nullptr);
    if (status != noErr)
        DieWithOSError(status, "Can't create movie from file\n");
    CheckMoviesError("Can't create movie from file\n");
    // The movie reads the file on its own from here on.
    CloseMovieFile(fileNumber);
}

void CheckMovieFile(char const* path)
{
    Movie movie = nullptr;
    MakeMovieFromPath(path, &movie);
    DisposeMovie(movie);
    CheckMoviesError("Can't dispose of sound\n");
}

// A null movie returns paramErr untouched. Otherwise the time base gains the loop flag. The
// palindrome flag is set or cleared explicitly, so with zero the loop runs forward only, whatever
// the time base held before.
OSErr MakeMovieLoop(Movie movie, unsigned char palindrome)
{
    if (movie == nullptr)
        return paramErr;
    SetMoviePlayHints(movie, hintsLoop, hintsLoop);
    TimeBase timeBase = GetMovieTimeBase(movie);
    SInt32 flags = GetTimeBaseFlags(timeBase) | loopTimeBase;
    if (palindrome)
        flags |= palindromeLoopTimeBase;
    else
        flags &= ~palindromeLoopTimeBase;
    SetTimeBaseFlags(timeBase, flags);
    return noErr;
}

short MovieVolumeFromGain(float gain)
{
    // Gain 1.0 gives 256 and 0.5 gives 128. The value passes through a 32-bit and then an unsigned
    // 16-bit integer, so only its low 16 bits reach the short.
    return static_cast<short>(static_cast<std::uint16_t>(static_cast<std::int32_t>(gain * 256.0f)));
}

tSoundDataMp3::tSoundDataMp3(char const* file)
    : fMovie(nullptr),
      fFileName(file),
      fMovieLoaded(false)
{
}

tSoundDataMp3::~tSoundDataMp3()
{
    // Reached only after the game has ended, so a failure here has no one to
    // tell; the movie is released quietly.
    if (fMovieLoaded) {
        StopMovie(fMovie);
        DisposeMovie(fMovie);
        fMovieLoaded = false;
    }
}

void tSoundDataMp3::mPlay(bool loop, float volume)
{
    // Any movie left from an earlier play is stopped and disposed of first, so replaying never
    // leaves two movies open.
    mStop();
    MakeMovieFromPath(fFileName.c_str(), &fMovie);
    if (loop)
        MakeMovieLoop(fMovie, false);
    SetMovieVolume(fMovie, MovieVolumeFromGain(volume));
    StartMovie(fMovie);
    CheckMoviesError("Can't start sound\n");
    // The flag is set only after the start is checked; any earlier failure has already ended the
    // process.
    fMovieLoaded = true;
}

void tSoundDataMp3::mStop()
{
    if (!fMovieLoaded)
        return;
    StopMovie(fMovie);
    mReleaseMemory();
    fMovieLoaded = false;
}

bool tSoundDataMp3::mIsPlaying()
{
    // A track that has reached its end stays loaded until stopped, but reports not playing.
    return fMovieLoaded && !IsMovieDone(fMovie);
}

bool tSoundDataMp3::mUpdate()
{
    if (fMovieLoaded) {
        // MoviesTask with no movie services every active movie, which keeps playback advancing.
        // The player calls this only for sounds that report playing.
        MoviesTask(nullptr, 0);
        CheckMoviesError("MoviesTask didn't work\n");
    }
    // Always true, so the player never releases a track on its own.
    return true;
}

void tSoundDataMp3::mReleaseMemory()
{
    // The flag is cleared before disposal, so mIsPlaying, mUpdate and mSetVolume stop using
    // fMovie.
    fMovieLoaded = false;
    DisposeMovie(fMovie);
    CheckMoviesError("Can't dispose of sound\n");
}

void tSoundDataMp3::mSetVolume(float volume)
{
    // Without a live movie the call does nothing; the track picks up the gain at its next mPlay
    // instead.
    if (fMovieLoaded)
        SetMovieVolume(fMovie, MovieVolumeFromGain(volume));
}
