#include "tHighScoreLine.h"

#include <algorithm>
#include <cctype>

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
        if (value < kSaturation)
            value = value * 10 + (*text - '0');
    }
    return negative ? -value : value;
}

bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

template <typename Number>
bool ReadClamped(std::FILE* stream, char (&buffer)[tHighScoreLine::kBufferSize], Number& field,
                 int64_t lowest, int64_t highest)
{
    if (!tHighScoreLine::mRead(stream, buffer))
        return false;
    field = static_cast<Number>(std::clamp(ParseNumber(buffer), lowest, highest));
    return true;
}

} // namespace

bool tHighScoreLine::mRead(std::FILE* stream, char (&buffer)[kBufferSize])
{
    int c = std::getc(stream);
    if (c == EOF)
        return false;
    std::size_t length = 0;
    for (; c != EOF && c != '\n'; c = std::getc(stream)) {
        if (length < kBufferSize - 1)
            buffer[length++] = static_cast<char>(c);
    }
    buffer[length] = '\0';
    return true;
}

bool tHighScoreLine::mReadText(std::FILE* stream, char (&buffer)[kBufferSize], std::string& field)
{
    if (!mRead(stream, buffer))
        return false;
    field = mOneLine(buffer);
    return true;
}

bool tHighScoreLine::mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], int32_t& field)
{
    return ReadClamped(stream, buffer, field, INT32_MIN, INT32_MAX);
}

bool tHighScoreLine::mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], uint32_t& field)
{
    // A negative level wraps as a signed number stored unsigned would.
    return ReadClamped(stream, buffer, field, INT32_MIN, UINT32_MAX);
}

void tHighScoreLine::mWriteText(std::FILE* stream, const std::string& text)
{
    std::fprintf(stream, "%s\n", mOneLine(text).c_str());
}

std::string tHighScoreLine::mOneLine(const std::string& text)
{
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
        while (start > 0 && cut - start < 3 && IsUtf8Continuation(line[start]))
            --start;
        if (start < cut && !IsUtf8Continuation(line[start]))
            cut = start;
        line.resize(cut);
    }
    return line;
}
