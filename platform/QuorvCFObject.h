#ifndef QUORV_CFOBJECT_H
#define QUORV_CFOBJECT_H

// What lies behind every CoreFoundation reference; only the platform layer
// looks inside.

#include <string>

enum QuorvCFKind { kQuorvCFAllocator, kQuorvCFString, kQuorvCFURL, kQuorvCFBundle };

struct QuorvCFObject {
    QuorvCFKind kind;
    // Constant objects (literals, the main bundle) outlive every caller and
    // are never freed by CFRelease.
    bool constant;
    // A string's characters, a URL's address, a bundle's folder.
    std::string text;
};

#endif
