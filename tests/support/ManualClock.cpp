/*
 * Holds one time of day that only the advance calls move, and makes tTimer read it instead of the
 * system clock.
 */
#include "ManualClock.h"

#include "tTimer.h"

namespace {

timeval gNow = {1000000, 0};

void ReadNow(timeval* now)
{
    *now = gNow;
}

}

void ManualClock::mStart(timeval start)
{
    gNow = start;
    tTimer::mSetTimeSource(ReadNow);
    theTimer.mInitializeTimer();
}

void ManualClock::mAdvance(uint32_t milliseconds)
{
    mAdvanceMicroseconds(static_cast<uint64_t>(milliseconds) * 1000);
}

void ManualClock::mAdvanceMicroseconds(uint64_t microseconds)
{
    // Adding to the microseconds first carries whole seconds: 999000 plus 2000 gives one more
    // second and 1000 left.
    const uint64_t micros = static_cast<uint64_t>(gNow.tv_usec) + microseconds;
    gNow.tv_sec += static_cast<time_t>(micros / 1000000);
    gNow.tv_usec = static_cast<suseconds_t>(micros % 1000000);
}

void ManualClock::mStop()
{
    tTimer::mSetTimeSource(nullptr);
}
