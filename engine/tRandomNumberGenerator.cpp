#include "tRandomNumberGenerator.h"

namespace {

// Before any seeding the state is that of sdrand(0).
int32_t m_hi = -1;
int32_t m_lo = 0;

void Step()
{
    // Logical left shift, arithmetic right shift, sum wrapping modulo 2^32:
    // for a negative word this is not a rotation, and the game's sequences
    // depend on exactly that.
    const uint32_t hi = static_cast<uint32_t>(m_hi);
    const uint32_t shiftedLeft = hi << 16;
    const uint32_t shiftedRight = static_cast<uint32_t>(m_hi >> 16);
    uint32_t next = shiftedLeft + shiftedRight;
    next += static_cast<uint32_t>(m_lo);
    m_hi = static_cast<int32_t>(next);
    m_lo = static_cast<int32_t>(static_cast<uint32_t>(m_lo) + next);
}

}

tRandomNumberGenerator theRNG;

void sdrand(int seed)
{
    m_lo = seed;
    m_hi = ~seed;
}

uint32_t uirand()
{
    Step();
    return static_cast<uint32_t>(m_hi) & 0x7FFFFFFFu;
}

int32_t irand()
{
    Step();
    return m_hi;
}

float ufrand(float range)
{
    return static_cast<float>(uirand()) * range / 2147483648.0f;
}

float frand(float range)
{
    return static_cast<float>(irand()) * range / 2147483648.0f;
}
