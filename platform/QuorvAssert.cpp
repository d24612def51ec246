/*
 * Writes the failure to standard error and flushes it, since abort need not flush streams.
 */
#include "QuorvAssert.h"

#include <cstdio>
#include <cstdlib>

void QuorvAssertFailed(const char* file, int line, const char* expression)
{
    std::fprintf(stderr, "%s:%d: failed assertion `%s'\n", file, line, expression);
    std::fflush(stderr);
    std::abort();
}
