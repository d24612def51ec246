#ifndef QUORV_COREFOUNDATION_H
#define QUORV_COREFOUNDATION_H

// The few object services the front end calls by their usual names: strings,
// URLs and the application package. Every object made by a Create or Copy
// call belongs to the caller, who frees it with CFRelease; objects obtained
// by a Get call, and the strings of CFSTR, are never freed.

#include <cstdint>

#include "MacTypes.h"

typedef long CFIndex;
typedef std::uint32_t CFStringEncoding;

// Every object is of one kind of struct that knows what it holds; each
// operation asserts that it was given the kind it works on.
struct QuorvCFObject;
typedef const QuorvCFObject* CFTypeRef;
typedef const QuorvCFObject* CFStringRef;
typedef const QuorvCFObject* CFURLRef;
typedef const QuorvCFObject* CFBundleRef;
typedef const QuorvCFObject* CFAllocatorRef;

enum : CFStringEncoding { kCFStringEncodingASCII = 0x0600, kCFStringEncodingUTF8 = 0x08000100 };

enum CFURLPathStyle { kCFURLPOSIXPathStyle = 0 };

// There is one allocator, the ordinary heap.
extern const CFAllocatorRef kCFAllocatorDefault;

void CFRelease(CFTypeRef object);

// A string that lives as long as the program, for literal texts.
CFStringRef QuorvCFConstantString(const char* text);
#define CFSTR(text) QuorvCFConstantString(text)

CFIndex CFStringGetLength(CFStringRef string);
CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding);
// Copies the string with its terminating zero into buffer; false, with
// nothing promised about the buffer's contents, when it does not fit or a
// character has no form in the encoding.
Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding);

// A URL object for an absolute address ("scheme:rest", of the characters an
// address may hold); null for anything else. Relative addresses against a
// base are not supported: baseURL must be null.
CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef address, CFURLRef baseURL);
CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style);

// The package of the running program: the nearest folder above the
// executable (found through /proc/self/exe, symbolic links resolved) that
// holds a folder "Contents/Resources". Null when there is none.
CFBundleRef CFBundleGetMainBundle();
CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle);

#endif
