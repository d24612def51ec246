#ifndef CHILDPROCESS_H
#define CHILDPROCESS_H

#include <sys/types.h>

#include <chrono>

// How a child process of a test ended, as a shell says it: its exit status,
// or 128 + the signal that ended it.

// From a status waitpid gave for a child that has ended.
int ExitStatusOf(int waitStatus);

// Waits for the child at most `timeout`. A child still running then hangs: it
// is killed and collected, and the result is -1, so that a hang fails the
// test instead of holding up the whole run.
int WaitForChild(pid_t child, std::chrono::milliseconds timeout);

#endif
