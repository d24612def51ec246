#ifndef TSOUNDDATAMP3_H
#define TSOUNDDATAMP3_H

#include "tSoundData.h"

#include "QuorvMovies.h"

#include <string>

// Turns a path into a file record, or ends the process with a message.
void MakeFSSpecFromPath(char const* path, FSSpec* record);
// Opens the file as a new movie, or ends the process with a message.
void MakeMovieFromPath(char const* path, Movie* movie);
OSErr MakeMovieLoop(Movie movie, unsigned char palindrome);
// Opens the file as a movie and releases it again, unplayed: a file that no
// play could open ends the process here, with the message its play would
// give.
void CheckMovieFile(char const* path);

// The movie volume for a gain: 256 is full volume.
short MovieVolumeFromGain(float gain);

// A music track: only a path until it is played. Every play opens the file
// anew as a movie; a stop releases it. Any failure of the movie services
// ends the process with status 1.
class tSoundDataMp3 : public tSoundData {
public:
    explicit tSoundDataMp3(char const* file);
    ~tSoundDataMp3() override;

    void mPlay(bool loop, float volume) override;
    void mStop() override;
    bool mIsPlaying() override;
    bool mUpdate() override;
    void mReleaseMemory() override;
    void mSetVolume(float volume) override;

private:
    Movie fMovie;
    std::string fFileName;
    bool fMovieLoaded;
};

#endif
