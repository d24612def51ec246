#ifndef CHILDPROCESS_H
#define CHILDPROCESS_H

#include <sys/types.h>

#include <chrono>
#include <functional>

// A child process of a test, and how it ended, as a shell says it: its exit
// status, or 128 + the signal that ended it.

// Runs `body` in a child process of its own, which ends with status 0 when
// body returns; body may end it sooner with a status of its own (_exit).
pid_t StartChild(const std::function<void()>& body);

// From a status waitpid gave for a child that has ended.
int ExitStatusOf(int waitStatus);

// Waits for the child at most `timeout`. A child still running then hangs: it
// is killed and collected, and the result is -1, so that a hang fails the
// test instead of holding up the whole run.
int WaitForChild(pid_t child, std::chrono::milliseconds timeout);

// The same, calling `meanwhile` between the looks at the child instead of
// sleeping; when it returns false the child is given up at once, as on a
// timeout.
int WaitForChild(pid_t child, std::chrono::milliseconds timeout,
                 const std::function<bool()>& meanwhile);

#endif
