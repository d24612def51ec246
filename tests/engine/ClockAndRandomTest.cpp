#include "ManualClock.h"
#include "tRandomNumberGenerator.h"
#include "tTimer.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(RandomNumbers, FirstValuesAfterSeedZeroUseArithmeticShift)
{
    sdrand(0);
    EXPECT_EQ(uirand(), (1u << 31) - (1u << 16) - 1);
    EXPECT_EQ(uirand(), (1u << 31) - (1u << 17) - 3);

    sdrand(0);
    EXPECT_EQ(irand(), -((1 << 16) + 1));
}

TEST(RandomNumbers, ReseedingRestartsAndEveryKindOfDrawAdvancesOneStep)
{
    theRNG.mInit(12345);
    uint32_t first[4];
    for (auto& value : first)
        value = theRNG.mUInt();

    // Whatever the kind of draw, the shared state moves by exactly one step.
    theRNG.mInit(12345);
    theRNG.mInt();
    theRNG.mUFloat(1.0f);
    theRNG.mFloat(1.0f);
    EXPECT_EQ(theRNG.mUInt(), first[3]);

    theRNG.mInit(12345);
    EXPECT_EQ(theRNG.mUInt(), first[0]);
}

TEST(RandomNumbers, RangesOfTheDraws)
{
    sdrand(77);
    bool sawNegative = false;
    for (int i = 0; i < 10000; ++i) {
        EXPECT_EQ(uirand() & 0x80000000u, 0u);
        sawNegative |= irand() < 0;
        const float u = ufrand(3.0f);
        EXPECT_TRUE(u >= 0.0f && u <= 3.0f);
        const float f = frand(3.0f);
        EXPECT_TRUE(f >= -3.0f && f <= 3.0f);
    }
    EXPECT_TRUE(sawNegative);
}

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ManualClock::mStart({1000, 900000});
        timer.mInitializeTimer();
    }
    void TearDown() override { ManualClock::mStop(); }

    tTimer timer;
};

}

TEST_F(TimerTest, CountsMillisecondsSinceStart)
{
    EXPECT_EQ(timer.mGetMilliseconds(), 0u);
    ManualClock::mAdvanceMicroseconds(
        150000); // crosses a second boundary: the microsecond part goes negative
    EXPECT_EQ(timer.mGetMilliseconds(), 150u);
    // 152.999 ms: the negative microsecond part is truncated toward zero,
    // which rounds the reading up.
    ManualClock::mAdvanceMicroseconds(2999);
    EXPECT_EQ(timer.mGetMilliseconds(), 153u);
    timer.mUpdateTimer();
    ManualClock::mAdvanceMicroseconds(40000);
    timer.mUpdateTimer();
    EXPECT_EQ(timer.mGetMilliseconds(), 193u);
}

TEST_F(TimerTest, ReadingsWrapAfterTwoToThe32Milliseconds)
{
    ManualClock::mAdvanceMicroseconds(4294967296000); // 2^32 ms
    EXPECT_EQ(timer.mGetMilliseconds(), 0u);
    ManualClock::mAdvanceMicroseconds(5000);
    EXPECT_EQ(timer.mGetMilliseconds(), 5u);
}

TEST(Deadlines, DueStrictlyAfterAndAcrossTheWrap)
{
    const struct {
        unsigned long deadline, now;
        bool due;
    } cases[] = {
        {0, 0, true}, // 0 means at once
        {0, 0x90000000ul, true},
        {100, 99, false},
        {100, 100, false}, // strictly less than now
        {100, 101, true},
        {0xFFFFFFF0ul, 0x10ul, true},                   // set before the wrap, read after it
        {0x10ul, 0xFFFFFFF0ul, false},                  // set after the wrap of now + interval
        {(0xFFFFFFFFul + 2000ul), 0xFFFFFFFFul, false}, // now + 2000 computed in a wide type
    };
    for (const auto& c : cases)
        EXPECT_EQ(tTimer::mIsDue(c.deadline, c.now), c.due) << c.deadline << " at " << c.now;
}
