#ifndef TTIMER_H
#define TTIMER_H

#include <sys/time.h>

// The game's millisecond clock. Readings are unsigned 32-bit counts since the
// timer was made; after about 49.7 days they wrap to 0, which is why every
// deadline is compared with mIsDue rather than with a plain '<'.
class tTimer {
public:
    // Where the time of day comes from. The game uses gettimeofday; tests
    // install a source they can advance, so flows run without sleeping.
    typedef void (*TimeSource)(struct timeval* now);

    tTimer();
    ~tTimer() {}

    void mInitializeTimer();
    unsigned long mGetMilliseconds();
    void mUpdateTimer();

    // True when a deadline has fallen due at the reading `now`: the deadline
    // lies strictly before now, judged across the wrap (a deadline less than
    // 2^31 ms ahead is in the future). A deadline of 0 means "at once".
    static bool mIsDue(unsigned long deadline, unsigned long now);

    // Installs a time source (nullptr restores gettimeofday). Does not
    // re-initialise the timer: callers that want a known origin call
    // mInitializeTimer afterwards.
    static void mSetTimeSource(TimeSource source);

private:
    unsigned int fLastTime;
    unsigned int fElapsedTime;
    struct timeval fStartTime;
};

extern tTimer theTimer;

#endif
