#include "QuorvAssert.h"

#include <gtest/gtest.h>

TEST(QuorvAssertDeathTest, FailureNamesFileLineAndExpressionThenAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int bonds = 0;
    // The line must be exactly "path:line: failed assertion `expr'".
    EXPECT_DEATH(QUORV_ASSERT(bonds > 0),
                 "^[^\n]*QuorvAssertTest\\.cpp:[0-9]+: failed assertion `bonds > 0'\n$");
}
