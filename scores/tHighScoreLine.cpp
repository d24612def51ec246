/*
 * Reads and writes the high-score file line by line, and notes the first sign that a line is not
 * one the game writes. mReadLine fills the caller's buffer and leaves the line's number, its full
 * length and whether it held a NUL in static fields, which the typed readers check after parsing.
 * Those readers still store what they parsed, clamped or cut; damage is only noted. mStartFile
 * restarts the line count and the note before each file.
 */
#include "tHighScoreLine.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The decimal integer at the start of the line: leading white space, an
// optional sign, digits. Saturates far beyond 32 bits, so that garbage of any
// length gives a stable value for the caller to clamp.
int64_t ParseNumber(const char* text)
{
    const int64_t kSaturation = int64_t(1) << 40;
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = (*text++ == '-');
    int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        // Digits after the value reaches 2^40 are dropped, which keeps it under about 1.1e13:
        // fourteen nines parse as thirteen nines, still far outside any 32-bit range.
        if (value < kSaturation)
            value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An optionally signed decimal integer with at most blanks around it, whose
// value lies in [lowest, highest].
bool IsNumberInRange(const char* text, int64_t lowest, int64_t highest)
{
    while (IsBlank(*text))
        ++text;
    const char* digits = (*text == '+' || *text == '-') ? text + 1 : text;
    const char* end = digits;
    while (std::isdigit(static_cast<unsigned char>(*end)))
        ++end;
    const char* rest = end;
    while (IsBlank(*rest))
        ++rest;
    // Twelve digits stay below 2^40, where ParseNumber is exact, so the range test sees the true
    // value; thirteen digits fail even when written as 0000000000005.
    if (end == digits || *rest != '\0' || end - digits > 12)
        return false;
    const int64_t value = ParseNumber(text);
    return value >= lowest && value <= highest;
}

bool IsDate(const char* text)
{
    if (std::strcmp(text, "-") == 0)
        return true;
    bool year = false;
    bool words = false;
    int run = 0;
    for (; *text != '\0'; ++text) {
        const bool digit = std::isdigit(static_cast<unsigned char>(*text));
        run = digit ? run + 1 : 0;
        // A run of five or more digits counts too, since it passes four on the way; "1234" alone
        // fails for want of a letter or mark.
        year = year || run == 4;
        words = words || (!digit && !IsBlank(*text));
    }
    return year && words;
}

template <typename Number>
bool ReadClamped(std::FILE* stream, char (&buffer)[tHighScoreLine::kBufferSize], Number& field,
                 int64_t lowest, int64_t highest)
{
    // A missing line leaves the field as it was.
    if (!tHighScoreLine::mRead(stream, buffer))
        return false;
    field = static_cast<Number>(std::clamp(ParseNumber(buffer), lowest, highest));
    return true;
}

} // namespace

unsigned tHighScoreLine::fLineNumber = 0;
std::size_t tHighScoreLine::fLineLength = 0;
bool tHighScoreLine::fLineHeldNul = false;
std::string tHighScoreLine::fDamage;

bool tHighScoreLine::mRead(std::FILE* stream, char (&buffer)[kBufferSize])
{
    if (mReadLine(stream, buffer))
        return true;
    // A missing line still counts, so the note names the line where one was expected.
    ++fLineNumber;
    mNoteDamage("is missing");
    return false;
}

bool tHighScoreLine::mReadLine(std::FILE* stream, char (&buffer)[kBufferSize])
{
    int c = std::getc(stream);
    if (c == EOF)
        return false;
    ++fLineNumber;
    std::size_t length = 0;
    int last = EOF;
    fLineHeldNul = false;
    for (; c != EOF && c != '\n'; c = std::getc(stream)) {
        if (length < kBufferSize - 1)
            buffer[length] = static_cast<char>(c);
        ++length;
        fLineHeldNul = fLineHeldNul || c == '\0';
        last = c;
    }
    // Drops the carriage return of a CRLF ending; one earlier in the line stays for mReadText to
    // flag.
    if (last == '\r')
        --length;
    // A line longer than the buffer is cut to kBufferSize - 1 bytes, while fLineLength keeps its
    // true length.
    buffer[std::min(length, kBufferSize - 1)] = '\0';
    fLineLength = length;
    return true;
}

bool tHighScoreLine::mReadText(std::FILE* stream, char (&buffer)[kBufferSize], std::string& field)
{
    if (!mRead(stream, buffer))
        return false;
    // Only the first matching reason is noted, and the field is set from the line either way.
    if (fLineHeldNul)
        mNoteDamage("holds a NUL byte");
    else if (fLineLength > kMaxTextField)
        mNoteDamage("is longer than the game writes a line");
    else if (std::strchr(buffer, '\r') != nullptr)
        mNoteDamage("holds a carriage return");
    field = mOneLine(buffer);
    return true;
}

bool tHighScoreLine::mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], int32_t& field)
{
    if (!ReadClamped(stream, buffer, field, INT32_MIN, INT32_MAX))
        return false;
    // A length of kBufferSize or more means the buffer holds a cut line. "3000000000" loads as
    // 2147483647 and is noted.
    if (fLineHeldNul || fLineLength >= kBufferSize
        || !IsNumberInRange(buffer, INT32_MIN, INT32_MAX))
        mNoteDamage("is not a number");
    return true;
}

bool tHighScoreLine::mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], uint32_t& field)
{
    // A negative level wraps as a signed number stored unsigned would.
    if (!ReadClamped(stream, buffer, field, INT32_MIN, UINT32_MAX))
        return false;
    // "-1" loads as 4294967295 but is still noted, because the range check here starts at 0.
    if (fLineHeldNul || fLineLength >= kBufferSize || !IsNumberInRange(buffer, 0, UINT32_MAX))
        mNoteDamage("is not a number");
    return true;
}

bool tHighScoreLine::mReadDate(std::FILE* stream, char (&buffer)[kBufferSize], std::string& field)
{
    if (!mReadText(stream, buffer, field))
        return false;
    if (!IsDate(field.c_str()))
        mNoteDamage("is not a date");
    return true;
}

void tHighScoreLine::mStartFile()
{
    fLineNumber = 0;
    fDamage.clear();
}

const std::string& tHighScoreLine::mDamage()
{
    return fDamage;
}

void tHighScoreLine::mNoteDamage(const char* what)
{
    if (fDamage.empty())
        fDamage = "line " + std::to_string(fLineNumber) + " " + what;
}

void tHighScoreLine::mWriteText(std::FILE* stream, const std::string& text)
{
    std::fprintf(stream, "%s\n", mOneLine(text).c_str());
}

std::string tHighScoreLine::mOneLine(const std::string& text)
{
    // Building from c_str drops everything from an embedded NUL on.
    std::string line(text.c_str());
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    if (line.size() > kMaxTextField) {
        std::size_t cut = kMaxTextField;
        // The byte at the cut may continue a character that began before it:
        // cut before that character's first byte, if it has one within reach.
        std::size_t start = cut;
        // Looks back at most three bytes, the longest tail a UTF-8 character has; line[cut] exists
        // because the line is longer than the cut.
        while (start > 0 && cut - start < 3 && IsUtf8Continuation(line[start]))
            --start;
        if (start < cut && !IsUtf8Continuation(line[start]))
            cut = start;
        line.resize(cut);
    }
    return line;
}
