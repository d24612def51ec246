#include "LaunchServices.h"

#include <cerrno>
#include <string>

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

} // namespace

OSStatus LSOpenCFURLRef(CFURLRef url, CFURLRef* launchedURL)
{
    QUORV_ASSERT(url && url->kind == kQuorvCFURL);
    QUORV_ASSERT(launchedURL == nullptr);
    if (!IsWebAddress(url->text))
        return kLSApplicationNotFoundErr;

    // The opener runs as a grandchild that init adopts, so the game neither
    // waits for the browser nor leaves a zombie behind.
    const char* address = url->text.c_str();
    pid_t child = fork();
    if (child < 0)
        return kLSLaunchInProgressErr;
    if (child == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", address, static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return noErr;
}
