#include "CoreFoundation.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "QuorvAssert.h"
#include "QuorvCFObject.h"

namespace {

// Constant, so CFRelease never deletes it; kCFAllocatorDefault points to it.
const QuorvCFObject theDefaultAllocator{kQuorvCFAllocator, true, ""};

CFTypeRef NewObject(QuorvCFKind kind, std::string text)
{
    return new QuorvCFObject{kind, false, std::move(text)};
}

// The first character must be a letter, and later ones may also be digits, '+', '-' or '.', so
// "h2" passes and "2h" does not.
bool IsSchemeCharacter(char c, bool first)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return true;
    return !first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
}

// The characters an address may hold unescaped, with '%' for escapes.
bool IsAddressCharacter(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // strchr also matches the string's terminating zero, so without the extra test a NUL character
    // would count as an address character.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

bool IsAbsoluteAddress(std::string const& text)
{
    std::string::size_type colon = text.find(':');
    // Rejects a missing colon, an empty scheme such as ":x" and nothing after the colon such as
    // "http:".
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return false;
    for (std::string::size_type i = 0; i < colon; ++i)
        if (!IsSchemeCharacter(text[i], i == 0))
            return false;
    // Every character, the scheme's included, must be an address character, so a space anywhere
    // means no URL is made.
    for (char c : text)
        if (!IsAddressCharacter(c))
            return false;
    return true;
}

bool IsDirectory(std::string const& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FindPackageAbove(std::string const& executable)
{
    // The search starts at the executable's folder: "/opt/g/bin/game" tries "/opt/g/bin", then
    // "/opt/g", then "/opt".
    std::string folder = executable.substr(0, executable.rfind('/'));
    while (!folder.empty()) {
        if (IsDirectory(folder + "/Contents/Resources"))
            return folder;
        folder.erase(folder.rfind('/'));
    }
    // Erasing the last slash leaves an empty string and ends the loop, so the root is tested here
    // on its own and reported as "/".
    return IsDirectory("/Contents/Resources") ? "/" : "";
}

} // namespace

const CFAllocatorRef kCFAllocatorDefault = &theDefaultAllocator;

void CFRelease(CFTypeRef object)
{
    QUORV_ASSERT(object);
    if (!object->constant)
        delete object;
}

CFStringRef QuorvCFConstantString(const char* text)
{
    // One object per literal for the life of the program.
    static std::map<std::string, std::unique_ptr<QuorvCFObject>> strings;
    // operator[] makes an empty slot for an unseen text; the same text later returns the same
    // object.
    std::unique_ptr<QuorvCFObject>& slot = strings[text];
    if (!slot)
        slot.reset(new QuorvCFObject{kQuorvCFString, true, text});
    return slot.get();
}

CFIndex CFStringGetLength(CFStringRef string)
{
    QUORV_ASSERT(string && string->kind == kQuorvCFString);
    // The length is in bytes, so a two-byte UTF-8 character counts as 2.
    return static_cast<CFIndex>(string->text.size());
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding)
{
    // Strings hold their text as the bytes they were made from, so a length
    // in bytes is already the size in either encoding.
    (void)encoding;
    return length;
}

Boolean CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize,
                           CFStringEncoding encoding)
{
    QUORV_ASSERT(string && string->kind == kQuorvCFString);
    std::string const& text = string->text;
    // The buffer needs room for the terminating zero, so a 5-byte text needs a bufferSize of at
    // least 6.
    if (bufferSize <= 0 || text.size() >= static_cast<std::string::size_type>(bufferSize))
        return false;
    if (encoding == kCFStringEncodingASCII) {
        for (char c : text)
            if (static_cast<unsigned char>(c) > 0x7F)
                return false;
    } else if (encoding != kCFStringEncodingUTF8) {
        return false;
    }
    // Copies one byte more than the text, taking the terminating zero from c_str.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

CFURLRef CFURLCreateWithString(CFAllocatorRef allocator, CFStringRef address, CFURLRef baseURL)
{
    QUORV_ASSERT(allocator == nullptr || allocator == kCFAllocatorDefault);
    QUORV_ASSERT(baseURL == nullptr);
    if (address == nullptr || address->kind != kQuorvCFString || !IsAbsoluteAddress(address->text))
        return nullptr;
    return NewObject(kQuorvCFURL, address->text);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style)
{
    QUORV_ASSERT(url && url->kind == kQuorvCFURL);
    const std::string prefix = "file://";
    if (style != kCFURLPOSIXPathStyle || url->text.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    std::string path = url->text.substr(prefix.size());
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return NewObject(kQuorvCFString, path);
}

CFBundleRef CFBundleGetMainBundle()
{
    static std::unique_ptr<QuorvCFObject> mainBundle;
    static bool searched = false;
    // The search runs only once, even when it finds nothing, so later calls return the same result
    // without checking the disk again.
    if (!searched) {
        searched = true;
        // realpath resolves the link to an absolute path in a malloc'd buffer, which is freed
        // below.
        char* executable = realpath("/proc/self/exe", nullptr);
        if (executable) {
            std::string package = FindPackageAbove(executable);
            std::free(executable);
            if (!package.empty())
                mainBundle.reset(new QuorvCFObject{kQuorvCFBundle, true, package});
        }
    }
    return mainBundle.get();
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    QUORV_ASSERT(bundle && bundle->kind == kQuorvCFBundle);
    return NewObject(kQuorvCFURL, "file://" + bundle->text + (bundle->text == "/" ? "" : "/"));
}
