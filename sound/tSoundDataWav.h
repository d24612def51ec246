#ifndef TSOUNDDATAWAV_H
#define TSOUNDDATAWAV_H

#include "tSoundData.h"

// A sound effect: one WAV file in an OpenAL buffer, played by a source of its
// own. Its loudness follows only the listener gain; the source's gain stays 1.
class tSoundDataWav : public tSoundData {
public:
    // Takes ownership of both OpenAL names, already filled and set up.
    tSoundDataWav(unsigned int buffer, unsigned int source);
    ~tSoundDataWav() override;

    void mPlay(bool loop, float volume) override;
    void mStop() override;
    bool mIsPlaying() override;
    void mReleaseMemory() override;

private:
    unsigned int fBuffer;
    unsigned int fSource;
};

#endif
