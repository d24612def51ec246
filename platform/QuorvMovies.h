#ifndef QUORVMOVIES_H
#define QUORVMOVIES_H

// The movie and file services the music tracks are written against, built
// for Linux: MP3 files are streamed through libmpg123 into a short queue of
// OpenAL buffers, each movie on a source of its own in the effects' OpenAL
// context. The source's gain makes up for the listener gain that the effects
// use, so a movie sounds at its own volume whatever the effects' gain. A machine
// without an audio output still gets its movies: they play silently and keep
// time, so a track played once ends after its length and a loop never does.
//
// Errors are negative codes, kept like the platform's: a call either returns
// its status or leaves it for GetMoviesError.

#include <string>

#include "MacTypes.h"

constexpr OSErr ioErr = -36;           // the file could not be read
constexpr OSErr fnfErr = -43;          // no such file or folder
constexpr OSErr paramErr = -50;        // a null or unknown argument
constexpr OSErr permErr = -54;         // the file may not be opened for reading
constexpr OSErr dirNFErr = -120;       // a path component is not a folder
constexpr OSErr rfNumErr = -51;        // no open file under that reference number
constexpr OSErr badFileFormat = -208;  // the stream broke off in the middle
constexpr OSErr noMovieFound = -2048;  // the file holds no MP3 stream
constexpr OSErr movieAudioErr = -2019; // no audio output for the movie

enum { kFSCatInfoNone = 0 };
enum { fsRdPerm = 1 };
enum { hintsLoop = 2 };
enum { loopTimeBase = 1, palindromeLoopTimeBase = 2 };

struct FSRef {
    std::string path;
};

struct FSSpec {
    std::string path;
};

struct FSCatalogInfo;
struct HFSUniStr255;

struct MovieRecord;
typedef MovieRecord* Movie;
struct TimeBaseRecord;
typedef TimeBaseRecord* TimeBase;

OSErr EnterMovies();

OSStatus FSPathMakeRef(unsigned char const* path, FSRef* ref, Boolean* isDirectory);
OSErr FSGetCatalogInfo(FSRef const* ref, UInt32 whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef);

OSErr OpenMovieFile(FSSpec const* fileSpec, SInt16* resRefNum, SInt8 permission);
OSErr CloseMovieFile(SInt16 resRefNum);
OSErr NewMovieFromFile(Movie* theMovie, SInt16 resRefNum, SInt16* resId, unsigned char* resName,
                       SInt16 newMovieFlags, Boolean* dataRefWasChanged);
OSErr GetMoviesError();

void SetMoviePlayHints(Movie theMovie, SInt32 flags, SInt32 flagsMask);
TimeBase GetMovieTimeBase(Movie theMovie);
SInt32 GetTimeBaseFlags(TimeBase tb);
void SetTimeBaseFlags(TimeBase tb, SInt32 timeBaseFlags);
void SetMovieVolume(Movie theMovie, SInt16 volume);

void StartMovie(Movie theMovie);
void StopMovie(Movie theMovie);
Boolean IsMovieDone(Movie theMovie);
// Advances one movie, or every started movie when it is null.
void MoviesTask(Movie theMovie, SInt32 maxMilliSecToUse);
// The movies started and not stopped or disposed of since; one that has
// played to its end counts until then.
int CountStartedMovies();
void DisposeMovie(Movie theMovie);

#endif
