#ifndef QUORV_ASSERT_H
#define QUORV_ASSERT_H

// The game's assertion: active in every build type (NDEBUG does not switch it
// off), one line "file:line: failed assertion `expr'" on standard error, then
// abort. Callers rely on the asserted conditions holding afterwards.

[[noreturn]] void QuorvAssertFailed(const char* file, int line, const char* expression);

#define QUORV_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : QuorvAssertFailed(__FILE__, __LINE__, #expression))

#endif
