/*
 * Forks test bodies into child processes and waits for them with a deadline. It turns a wait
 * status into a shell-style exit code and kills a child that outlives the wait.
 */
#include "ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

pid_t StartChild(const std::function<void()>& body)
{
    const pid_t child = fork();
    if (child == 0) {
        body();
        // _exit skips the exit handlers and static destructors copied from the test process.
        _exit(0);
    }
    return child;
}

int ExitStatusOf(int waitStatus)
{
    // A child ended by SIGKILL (9) gives 137.
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
}

int WaitForChild(pid_t child, std::chrono::milliseconds timeout)
{
    return WaitForChild(child, timeout, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    });
}

int WaitForChild(pid_t child, std::chrono::milliseconds timeout,
                 const std::function<bool()>& meanwhile)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return ExitStatusOf(status);
        if (ended == -1 && errno != EINTR)
            return -1;
        if (!meanwhile())
            break;
    }
    // Reached on timeout or when meanwhile gives up; the blocking waitpid collects the killed
    // child.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return -1;
}
