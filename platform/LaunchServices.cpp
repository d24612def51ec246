#include "LaunchServices.h"

#include <cerrno>
#include <cstdint>
#include <string>

#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "QuorvAssert.h"
#include "QuorvCFObject.h"

namespace {

bool IsWebAddress(std::string const& address)
{
    for (const char* scheme : {"http://", "https://"}) {
        std::string prefix = scheme;
        if (address.size() > prefix.size() && address.compare(0, prefix.size(), prefix) == 0)
            return address[prefix.size()] != '/';
    }
    return false;
}

// Waits for the opener to end, looking at nothing it returns.
void* CollectOpener(void* opener)
{
    pid_t const pid = static_cast<pid_t>(reinterpret_cast<intptr_t>(opener));
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
    return nullptr;
}

} // namespace

extern char** environ;

OSStatus LSOpenCFURLRef(CFURLRef url, CFURLRef* launchedURL)
{
    QUORV_ASSERT(url && url->kind == kQuorvCFURL);
    QUORV_ASSERT(launchedURL == nullptr);
    if (!IsWebAddress(url->text))
        return kLSApplicationNotFoundErr;

    // Started with posix_spawnp, which does not copy the whole threaded game
    // as a fork would, with every descriptor past the standard three closed
    // in it: neither the X connection nor the audio device reaches the opener
    // or the browser it starts.
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return kLSLaunchInProgressErr;
    int failed = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    char* const arguments[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url->text.c_str()),
                               nullptr};
    pid_t opener = 0;
    if (failed == 0)
        failed = posix_spawnp(&opener, "xdg-open", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return kLSLaunchInProgressErr;

    // Not waited for: a thread of its own collects the opener whenever it
    // ends, so that it does not stay behind as a zombie. Without that thread
    // the opener is still open; it only lingers until the game ends.
    pthread_t collector;
    if (pthread_create(&collector, nullptr, CollectOpener,
                       reinterpret_cast<void*>(static_cast<intptr_t>(opener)))
        == 0)
        pthread_detach(collector);
    return noErr;
}
