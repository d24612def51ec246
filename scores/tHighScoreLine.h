#ifndef T_HIGH_SCORE_LINE_H
#define T_HIGH_SCORE_LINE_H

#include <cstdint>
#include <cstdio>
#include <string>

// One value a line: how every field of the high-score file is read and written.
// A text field never holds a line feed, a carriage return or a NUL and never
// passes kMaxTextField bytes, so each field stays on its own line and a file
// read, written and read again gives the same values.
class tHighScoreLine {
public:
    static constexpr std::size_t kBufferSize = 256;
    static constexpr std::size_t kMaxTextField = kBufferSize - 2;

    // Reads one whole line, keeping at most kBufferSize - 1 of its bytes (line
    // feed excluded) NUL-terminated in the buffer and skipping the rest, so an
    // overlong line never spills into the next field. False at the end of the
    // stream, with the buffer left untouched.
    static bool mRead(std::FILE* stream, char (&buffer)[kBufferSize]);

    // Each leaves the field untouched when no line is left to read.
    static bool mReadText(std::FILE* stream, char (&buffer)[kBufferSize], std::string& field);
    static bool mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], int32_t& field);
    static bool mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], uint32_t& field);

    static void mWriteText(std::FILE* stream, const std::string& text);

    // The text as one line of the file: cut at a NUL, carriage returns and
    // line feeds turned into blanks, and at most kMaxTextField bytes, never
    // cutting a UTF-8 character in two.
    static std::string mOneLine(const std::string& text);
};

#endif
