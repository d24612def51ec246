#include "QuorvMovies.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <mpg123.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A movie decodes only a few buffers ahead of what is heard, so starting a
// track costs a file open and a few milliseconds of decoding, and memory
// stays small however long the track is.
namespace {

const int kQueuedBuffers = 4;
const std::size_t kFramesPerBuffer = 4096;
const std::size_t kBytesPerSample = 2;
const int kMaxOpenFiles = 16;

} // namespace

struct TimeBaseRecord {
    SInt32 flags = 0;
};

struct MovieRecord {
    mpg123_handle* decoder = nullptr;
    int fd = -1;
    long rate = 0;
    int channels = 0;
    ALuint source = 0;
    ALuint buffers[kQueuedBuffers] = {};
    std::vector<unsigned char> chunk;
    SInt32 playHints = 0;
    TimeBaseRecord timeBase;
    bool started = false;
    // The decoder has given everything it will; only what is queued remains.
    bool decoderDone = false;
    MovieRecord* nextStarted = nullptr;
    // A movie without an output (no audio device, or no source to be had)
    // plays silently: its stream is decoded as the clock goes, a few buffers
    // ahead as for a heard one, so it ends, loops and fails where a heard
    // one would. framesHeard frames had been heard at heardAt; the clock has
    // run on uninterrupted since.
    bool silent = false;
    long long framesDecoded = 0;
    long long framesHeard = 0;
    std::chrono::steady_clock::time_point heardAt;
    // The loudness the movie was given, 1.0 being full.
    float volume = 1.0f;
};

// Plain pointers and numbers only: the sound player may call in during static
// destruction, after any object with a destructor here could be gone.
namespace {

OSErr sMoviesError = noErr;
int sOpenFiles[kMaxOpenFiles] = {};
MovieRecord* sStartedMovies = nullptr;

OSErr SetError(OSErr error)
{
    sMoviesError = error;
    return error;
}

// The movies play in the effects' context, whose listener gain is the
// effects' loudness and scales every source in it. A movie's loudness is its
// volume alone, so its source's own gain makes up for the listener's (a
// context of the music's own would do the same at the cost of a second
// mixer). The player sets the listener gain before it passes a new volume
// on; a volume above what the listener allows lifts the source's ceiling.
void ApplyVolume(MovieRecord* movie)
{
    ALfloat listener = 1.0f;
    alGetListenerf(AL_GAIN, &listener);
    float const gain = listener > 0.0f ? movie->volume / listener : movie->volume;
    alSourcef(movie->source, AL_MAX_GAIN, gain > 1.0f ? gain : 1.0f);
    alSourcef(movie->source, AL_GAIN, gain);
}

OSErr ErrorFromErrno(int error)
{
    switch (error) {
    case ENOENT: return fnfErr;
    case ENOTDIR: return dirNFErr;
    case EACCES:
    case EPERM: return permErr;
    default: return ioErr;
    }
}

bool IsLooping(MovieRecord const* movie)
{
    return (movie->timeBase.flags & loopTimeBase) != 0;
}

void Unlink(MovieRecord* movie)
{
    for (MovieRecord** link = &sStartedMovies; *link != nullptr; link = &(*link)->nextStarted) {
        if (*link == movie) {
            *link = movie->nextStarted;
            break;
        }
    }
    movie->nextStarted = nullptr;
}

// Decodes the next piece of the stream into the chunk; a looping movie goes
// back to its beginning at the end of the file. Returns the bytes decoded.
std::size_t DecodeChunk(MovieRecord* movie)
{
    std::size_t const wanted =
        kFramesPerBuffer * static_cast<std::size_t>(movie->channels) * kBytesPerSample;
    movie->chunk.resize(wanted);
    std::size_t filled = 0;
    bool rewoundWithoutData = false;
    while (filled < wanted && !movie->decoderDone) {
        std::size_t got = 0;
        int result =
            mpg123_read(movie->decoder, movie->chunk.data() + filled, wanted - filled, &got);
        filled += got;
        if (got > 0)
            rewoundWithoutData = false;
        if (result == MPG123_OK || result == MPG123_NEW_FORMAT)
            continue;
        if (result == MPG123_DONE && IsLooping(movie) && !rewoundWithoutData) {
            // A stream that gives nothing after a rewind would spin forever.
            rewoundWithoutData = true;
            if (mpg123_seek(movie->decoder, 0, SEEK_SET) >= 0)
                continue;
        }
        if (result != MPG123_DONE)
            SetError(badFileFormat);
        movie->decoderDone = true;
    }
    return filled;
}

bool QueueBuffer(MovieRecord* movie, ALuint buffer)
{
    std::size_t bytes = DecodeChunk(movie);
    if (bytes == 0)
        return false;
    ALenum format = movie->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, movie->chunk.data(), static_cast<ALsizei>(bytes),
                 static_cast<ALsizei>(movie->rate));
    alSourceQueueBuffers(movie->source, 1, &buffer);
    return true;
}

ALint SourceInt(ALuint source, ALenum what)
{
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

// Takes `count` buffers off the front of the queue and puts each back on
// behind with the next piece of the stream, while the stream has one.
// Returns how many went back on.
int Requeue(MovieRecord* movie, ALint count)
{
    int fresh = 0;
    while (count-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(movie->source, 1, &buffer);
        if (!movie->decoderDone && QueueBuffer(movie, buffer))
            ++fresh;
    }
    return fresh;
}

void Advance(MovieRecord* movie)
{
    ALint const processed = SourceInt(movie->source, AL_BUFFERS_PROCESSED);
    ALint const waiting = SourceInt(movie->source, AL_BUFFERS_QUEUED) - processed;
    int fresh = Requeue(movie, processed);
    if (SourceInt(movie->source, AL_SOURCE_STATE) == AL_PLAYING)
        return;
    // A late update let the source run dry, before this update or while it
    // ran: what was still waiting has been heard too. It comes off as well,
    // so the source plays on from new sound and never repeats old, and a
    // track played once ends where it ends.
    fresh += Requeue(movie, waiting);
    if (fresh > 0)
        alSourcePlay(movie->source);
}

long long SilentFramesHeard(MovieRecord const* movie)
{
    long long heard = movie->framesHeard;
    if (movie->started) {
        double const seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - movie->heardAt)
                .count();
        heard += static_cast<long long>(seconds * static_cast<double>(movie->rate));
    }
    // Nothing is heard that has not been decoded.
    return std::min(heard, movie->framesDecoded);
}

// Keeps a few buffers' worth of the stream decoded ahead of what is heard.
void DecodeAhead(MovieRecord* movie, long long heard)
{
    long long const ahead = kQueuedBuffers * static_cast<long long>(kFramesPerBuffer);
    long long const frameBytes = movie->channels * static_cast<long long>(kBytesPerSample);
    while (!movie->decoderDone && movie->framesDecoded - heard < ahead)
        movie->framesDecoded += static_cast<long long>(DecodeChunk(movie)) / frameBytes;
}

void AdvanceSilently(MovieRecord* movie)
{
    long long const heard = SilentFramesHeard(movie);
    if (heard >= movie->framesDecoded) {
        // Run dry, as a late update leaves a heard movie: the clock starts
        // again from here, with what is decoded next.
        movie->framesHeard = heard;
        movie->heardAt = std::chrono::steady_clock::now();
    }
    DecodeAhead(movie, heard);
}

// Only 16-bit samples, at the stream's own rate and channel count, so that
// the output needs no conversion of ours.
bool OpenDecoder(MovieRecord* movie)
{
    int error = MPG123_OK;
    movie->decoder = mpg123_new(nullptr, &error);
    if (movie->decoder == nullptr)
        return false;
    mpg123_param(movie->decoder, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_format_none(movie->decoder);
    long const* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(movie->decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open_fd(movie->decoder, movie->fd) != MPG123_OK)
        return false;
    int encoding = 0;
    if (mpg123_getformat(movie->decoder, &movie->rate, &movie->channels, &encoding) != MPG123_OK)
        return false;
    if (movie->channels < 1 || movie->channels > 2 || movie->rate <= 0)
        return false;
    // The format may not change in the middle of a track.
    mpg123_format_none(movie->decoder);
    mpg123_format(movie->decoder, movie->rate, movie->channels, encoding);
    return true;
}

void ReleaseOutput(MovieRecord* movie)
{
    if (movie->source == 0 && movie->buffers[0] == 0)
        return;
    if (movie->source != 0) {
        alSourceStop(movie->source);
        alSourcei(movie->source, AL_BUFFER, 0);
        alDeleteSources(1, &movie->source);
        movie->source = 0;
    }
    if (movie->buffers[0] != 0) {
        alDeleteBuffers(kQueuedBuffers, movie->buffers);
        std::fill(movie->buffers, movie->buffers + kQueuedBuffers, 0);
    }
    alGetError();
}

// A source and its buffers in the effects' context; false, with nothing
// left behind, when there is no context or it cannot give them.
bool MakeOutput(MovieRecord* movie)
{
    if (alcGetCurrentContext() == nullptr)
        return false;
    alGetError();
    alGenSources(1, &movie->source);
    alGenBuffers(kQueuedBuffers, movie->buffers);
    alSourcei(movie->source, AL_SOURCE_RELATIVE, AL_TRUE);
    ApplyVolume(movie);
    if (alGetError() == AL_NO_ERROR)
        return true;
    ReleaseOutput(movie);
    return false;
}

void FreeMovie(MovieRecord* movie)
{
    ReleaseOutput(movie);
    if (movie->decoder != nullptr) {
        mpg123_close(movie->decoder);
        mpg123_delete(movie->decoder);
    }
    if (movie->fd >= 0)
        close(movie->fd);
    delete movie;
}

} // namespace

OSErr EnterMovies()
{
    // The decoder serves every movie, also those that find no output.
    mpg123_init();
    // The movies sound through the effects' context, which must be open.
    ALCcontext* effects = alcGetCurrentContext();
    ALCdevice* device = effects != nullptr ? alcGetContextsDevice(effects) : nullptr;
    return SetError(device != nullptr ? noErr : movieAudioErr);
}

OSStatus FSPathMakeRef(unsigned char const* path, FSRef* ref, Boolean* isDirectory)
{
    if (path == nullptr || ref == nullptr)
        return paramErr;
    struct stat info;
    if (stat(reinterpret_cast<char const*>(path), &info) != 0)
        return ErrorFromErrno(errno);
    ref->path = reinterpret_cast<char const*>(path);
    if (isDirectory != nullptr)
        *isDirectory = S_ISDIR(info.st_mode) ? 1 : 0;
    return noErr;
}

OSErr FSGetCatalogInfo(FSRef const* ref, UInt32 whichInfo, FSCatalogInfo* catalogInfo,
                       HFSUniStr255* outName, FSSpec* fsSpec, FSRef* parentRef)
{
    (void)whichInfo;
    (void)catalogInfo;
    (void)outName;
    (void)parentRef;
    if (ref == nullptr || fsSpec == nullptr)
        return paramErr;
    struct stat info;
    if (stat(ref->path.c_str(), &info) != 0)
        return ErrorFromErrno(errno);
    fsSpec->path = ref->path;
    return noErr;
}

OSErr OpenMovieFile(FSSpec const* fileSpec, SInt16* resRefNum, SInt8 permission)
{
    if (fileSpec == nullptr || resRefNum == nullptr || permission != fsRdPerm)
        return SetError(paramErr);
    int slot = 0;
    while (slot < kMaxOpenFiles && sOpenFiles[slot] != 0)
        ++slot;
    if (slot == kMaxOpenFiles)
        return SetError(ioErr);
    int fd = open(fileSpec->path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return SetError(ErrorFromErrno(errno));
    // 0 marks a free slot, so descriptors are kept one higher.
    sOpenFiles[slot] = fd + 1;
    *resRefNum = static_cast<SInt16>(slot + 1);
    return SetError(noErr);
}

OSErr CloseMovieFile(SInt16 resRefNum)
{
    if (resRefNum < 1 || resRefNum > kMaxOpenFiles || sOpenFiles[resRefNum - 1] == 0)
        return SetError(rfNumErr);
    close(sOpenFiles[resRefNum - 1] - 1);
    sOpenFiles[resRefNum - 1] = 0;
    return SetError(noErr);
}

OSErr NewMovieFromFile(Movie* theMovie, SInt16 resRefNum, SInt16* resId, unsigned char* resName,
                       SInt16 newMovieFlags, Boolean* dataRefWasChanged)
{
    (void)resId;
    (void)resName;
    (void)newMovieFlags;
    (void)dataRefWasChanged;
    if (theMovie == nullptr)
        return SetError(paramErr);
    if (resRefNum < 1 || resRefNum > kMaxOpenFiles || sOpenFiles[resRefNum - 1] == 0)
        return SetError(rfNumErr);
    MovieRecord* movie = new MovieRecord;
    // The movie reads through a descriptor of its own, so the file number can
    // be closed as soon as the movie exists.
    movie->fd = fcntl(sOpenFiles[resRefNum - 1] - 1, F_DUPFD_CLOEXEC, 0);
    if (movie->fd < 0 || !OpenDecoder(movie)) {
        FreeMovie(movie);
        return SetError(noMovieFound);
    }
    // Callers count on a movie for every readable file: a machine that
    // cannot sound one still gets it, and it keeps time without a sound.
    movie->silent = !MakeOutput(movie);
    *theMovie = movie;
    return SetError(noErr);
}

OSErr GetMoviesError()
{
    return sMoviesError;
}

void SetMoviePlayHints(Movie theMovie, SInt32 flags, SInt32 flagsMask)
{
    if (theMovie == nullptr) {
        SetError(paramErr);
        return;
    }
    theMovie->playHints = (theMovie->playHints & ~flagsMask) | (flags & flagsMask);
    SetError(noErr);
}

TimeBase GetMovieTimeBase(Movie theMovie)
{
    SetError(theMovie != nullptr ? noErr : paramErr);
    return theMovie != nullptr ? &theMovie->timeBase : nullptr;
}

SInt32 GetTimeBaseFlags(TimeBase tb)
{
    return tb != nullptr ? tb->flags : 0;
}

// Loops play forwards only: a palindrome flag is kept but not acted on.
void SetTimeBaseFlags(TimeBase tb, SInt32 timeBaseFlags)
{
    if (tb != nullptr)
        tb->flags = timeBaseFlags;
}

void SetMovieVolume(Movie theMovie, SInt16 volume)
{
    if (theMovie == nullptr) {
        SetError(paramErr);
        return;
    }
    SetError(noErr);
    // A negative volume is a muted one.
    theMovie->volume = volume > 0 ? static_cast<float>(volume) / 256.0f : 0.0f;
    if (!theMovie->silent)
        ApplyVolume(theMovie);
}

void StartMovie(Movie theMovie)
{
    if (theMovie == nullptr) {
        SetError(paramErr);
        return;
    }
    SetError(noErr);
    if (theMovie->started)
        return;
    if (theMovie->silent) {
        // A stopped movie goes on from where it was heard to.
        DecodeAhead(theMovie, theMovie->framesHeard);
        theMovie->heardAt = std::chrono::steady_clock::now();
    } else {
        alGetError();
        // A stopped movie goes on from what it still has queued; a new one
        // fills its whole queue first.
        if (SourceInt(theMovie->source, AL_BUFFERS_QUEUED) == 0)
            for (int i = 0; i < kQueuedBuffers && !theMovie->decoderDone; ++i)
                QueueBuffer(theMovie, theMovie->buffers[i]);
        alSourcePlay(theMovie->source);
        if (alGetError() != AL_NO_ERROR) {
            SetError(movieAudioErr);
            return;
        }
    }
    theMovie->started = true;
    theMovie->nextStarted = sStartedMovies;
    sStartedMovies = theMovie;
}

void StopMovie(Movie theMovie)
{
    if (theMovie == nullptr) {
        SetError(paramErr);
        return;
    }
    if (theMovie->started) {
        if (theMovie->silent)
            theMovie->framesHeard = SilentFramesHeard(theMovie);
        else
            alSourcePause(theMovie->source);
        theMovie->started = false;
        Unlink(theMovie);
    }
    SetError(noErr);
}

Boolean IsMovieDone(Movie theMovie)
{
    if (theMovie == nullptr) {
        SetError(paramErr);
        return 0;
    }
    SetError(noErr);
    if (IsLooping(theMovie) || !theMovie->decoderDone)
        return 0;
    if (theMovie->silent)
        return SilentFramesHeard(theMovie) >= theMovie->framesDecoded ? 1 : 0;
    // A source stops only once every buffer queued on it has been heard.
    return SourceInt(theMovie->source, AL_SOURCE_STATE) != AL_PLAYING ? 1 : 0;
}

void MoviesTask(Movie theMovie, SInt32 maxMilliSecToUse)
{
    (void)maxMilliSecToUse;
    SetError(noErr);
    for (MovieRecord* movie = sStartedMovies; movie != nullptr; movie = movie->nextStarted) {
        if (theMovie != nullptr && theMovie != movie)
            continue;
        if (movie->silent)
            AdvanceSilently(movie);
        else
            Advance(movie);
    }
}

int CountStartedMovies()
{
    int count = 0;
    for (MovieRecord* movie = sStartedMovies; movie != nullptr; movie = movie->nextStarted)
        ++count;
    return count;
}

void DisposeMovie(Movie theMovie)
{
    if (theMovie == nullptr) {
        SetError(paramErr);
        return;
    }
    Unlink(theMovie);
    FreeMovie(theMovie);
    SetError(noErr);
}
