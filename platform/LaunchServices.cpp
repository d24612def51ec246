#include "LaunchServices.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "QuorvAssert.h"
#include "QuorvCFObject.h"

extern char** environ;

namespace {

// Settings the game made for its own start only; see QuorvLSWithholdSetting.
std::vector<std::string>& WithheldSettings()
{
    static std::vector<std::string> names;
    return names;
}

bool IsWithheld(const char* entry)
{
    for (std::string const& name : WithheldSettings())
        if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=')
            return true;
    return false;
}

// The game's environment as the player gave it: without what the game set
// for itself.
std::vector<char*> OpenerEnvironment()
{
    std::vector<char*> settings;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!IsWithheld(*entry))
            settings.push_back(*entry);
    settings.push_back(nullptr);
    return settings;
}

// An ignored signal stays ignored across exec, so the opener, and the browser
// it starts, would otherwise keep what the game ignores for itself (a write
// past the file-size limit failing instead of ending the process, for one).
// Signals the game handles are reset by exec anyway; blocked ones are
// inherited too, so the opener starts with none blocked.
bool SetDefaultSignals(posix_spawnattr_t& attributes)
{
    sigset_t ignored;
    sigemptyset(&ignored);
    for (int number = 1; number < NSIG; ++number) {
        struct sigaction current;
        if (sigaction(number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO)
            && current.sa_handler == SIG_IGN)
            sigaddset(&ignored, number);
    }
    sigset_t none;
    sigemptyset(&none);
    return posix_spawnattr_setsigdefault(&attributes, &ignored) == 0
           && posix_spawnattr_setsigmask(&attributes, &none) == 0
           && posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK)
                  == 0;
}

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

void QuorvLSWithholdSetting(const char* name)
{
    WithheldSettings().push_back(name);
}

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
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return kLSLaunchInProgressErr;
    }
    int failed = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    if (failed == 0 && !SetDefaultSignals(attributes))
        failed = EINVAL;
    char* const arguments[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url->text.c_str()),
                               nullptr};
    std::vector<char*> environment = OpenerEnvironment();
    pid_t opener = 0;
    if (failed == 0)
        failed =
            posix_spawnp(&opener, "xdg-open", &actions, &attributes, arguments, environment.data());
    posix_spawnattr_destroy(&attributes);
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
