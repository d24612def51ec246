#ifndef MANUALCLOCK_H
#define MANUALCLOCK_H

#include <sys/time.h>

#include <cstdint>

// The time of day, moved by hand. Once started, every tTimer reads this clock
// instead of the system's, so a drop, a bonus step or a bond offer falls due
// exactly when the caller moves the clock past it, and a game replays alike
// however busy the machine is.
class ManualClock {
public:
    // Puts the clock at `start`, makes it every timer's time source and
    // restarts theTimer there, so that theTimer reads 0.
    static void mStart(timeval start = {1000000, 0});

    static void mAdvance(uint32_t milliseconds);
    static void mAdvanceMicroseconds(uint64_t microseconds);

    // Gives every timer the system's time of day back.
    static void mStop();
};

#endif
