#include "tTimer.h"

#include <cstdint>

namespace {

void SystemTimeOfDay(struct timeval* now)
{
    gettimeofday(now, nullptr);
}

tTimer::TimeSource gTimeSource = SystemTimeOfDay;

}

tTimer theTimer;

tTimer::tTimer()
{
    mInitializeTimer();
}

void tTimer::mInitializeTimer()
{
    gTimeSource(&fStartTime);
    fLastTime = 0;
    fElapsedTime = 0;
}

unsigned long tTimer::mGetMilliseconds()
{
    struct timeval now;
    gTimeSource(&now);
    // The product wraps modulo 2^32, as a 32-bit clock should; unsigned
    // arithmetic gives that wrap without signed overflow. The microsecond
    // difference can be negative and is truncated toward zero.
    const uint32_t seconds = static_cast<uint32_t>(now.tv_sec - fStartTime.tv_sec);
    const int32_t micros = static_cast<int32_t>(now.tv_usec - fStartTime.tv_usec);
    return static_cast<uint32_t>(seconds * 1000u + static_cast<uint32_t>(micros / 1000));
}

void tTimer::mUpdateTimer()
{
    if (fLastTime == 0)
        fLastTime = mGetMilliseconds();
    fElapsedTime = static_cast<unsigned int>(mGetMilliseconds()) - fLastTime;
    fLastTime = mGetMilliseconds();
}

bool tTimer::mIsDue(unsigned long deadline, unsigned long now)
{
    if (deadline == 0)
        return true;
    return static_cast<int32_t>(static_cast<uint32_t>(deadline) - static_cast<uint32_t>(now)) < 0;
}

void tTimer::mSetTimeSource(TimeSource source)
{
    gTimeSource = source ? source : SystemTimeOfDay;
}
