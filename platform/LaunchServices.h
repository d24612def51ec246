#ifndef QUORV_LAUNCHSERVICES_H
#define QUORV_LAUNCHSERVICES_H

// Opening a web page in the user's browser by its usual name.

#include "CoreFoundation.h"
#include "MacTypes.h"

enum : OSStatus { kLSApplicationNotFoundErr = -10814, kLSLaunchInProgressErr = -10818 };

// Opens an absolute http or https address in the user's default browser
// through the desktop's opener (xdg-open), started directly, without a shell,
// with none of the caller's descriptors but the standard three, with every
// signal at its default action and none blocked, without the withheld
// settings below, and not waited for (it is collected when it ends). Any
// other address opens nothing and gives kLSApplicationNotFoundErr;
// kLSLaunchInProgressErr when the opener could not be started. The launched
// URL is not reported back, so launchedURL must be null.
OSStatus LSOpenCFURLRef(CFURLRef url, CFURLRef* launchedURL);

// Leaves the environment setting `name` out of every program opened above:
// for a setting the game made for its own process only. Called during
// start-up, before the first opening.
void QuorvLSWithholdSetting(const char* name);

#endif
