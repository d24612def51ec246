#ifndef TSOUNDDATA_H
#define TSOUNDDATA_H

// One sound of the player. The player knows its sounds only through these
// operations, so effects and music tracks can be told apart by class alone.
class tSoundData {
public:
    tSoundData() {}
    virtual ~tSoundData() {}

    virtual void mPlay(bool loop, float volume) = 0;
    virtual void mStop() = 0;
    virtual bool mIsPlaying() = 0;
    // False asks the player to release the sound's memory.
    virtual bool mUpdate() { return true; }
    virtual void mReleaseMemory() {}
    virtual void mSetVolume(float volume) { (void)volume; }
};

#endif
