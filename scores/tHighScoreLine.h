#ifndef T_HIGH_SCORE_LINE_H
#define T_HIGH_SCORE_LINE_H

#include <cstdint>
#include <cstdio>
#include <string>

// One value a line: how every field of the high-score file is read and written.
// A text field never holds a line feed, a carriage return or a NUL and never
// passes kMaxTextField bytes, so each field stays on its own line and a file
// read, written and read again gives the same values.
//
// The entries read their own lines, so whether a file reads as the format is
// noted here as they go. A file reads as the format when every line the game
// needs is there and holds what the game could have written in its field: a
// text of at most kMaxTextField bytes without NUL or carriage return (any
// other bytes, UTF-8 or not, are a name), a number in the field's range with
// at most blanks around it, a date. Such a file can be written back without
// losing a byte of what it says; any other would lose what the game did not
// understand, so it is never written over.
class tHighScoreLine {
public:
    static constexpr std::size_t kBufferSize = 256;
    static constexpr std::size_t kMaxTextField = kBufferSize - 2;

    // Reads one whole line, keeping at most kBufferSize - 1 of its bytes (line
    // end excluded) NUL-terminated in the buffer and skipping the rest, so an
    // overlong line never spills into the next field. A carriage return
    // before the line feed, as a file saved with CR LF line ends has it, is
    // part of the line end. False at the end of the stream, with the buffer
    // left untouched.
    static bool mRead(std::FILE* stream, char (&buffer)[kBufferSize]);

    // Each leaves the field untouched when no line is left to read.
    static bool mReadText(std::FILE* stream, char (&buffer)[kBufferSize], std::string& field);
    static bool mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], int32_t& field);
    static bool mReadNumber(std::FILE* stream, char (&buffer)[kBufferSize], uint32_t& field);
    // A text field that holds a date: "-" for none, else as the game writes
    // it in any language, a four-digit year with a day and month in words or
    // signs ("14 Dec 2026", "14 déc. 2026").
    static bool mReadDate(std::FILE* stream, char (&buffer)[kBufferSize], std::string& field);

    static void mWriteText(std::FILE* stream, const std::string& text);

    // The text as one line of the file: cut at a NUL, carriage returns and
    // line feeds turned into blanks, and at most kMaxTextField bytes, never
    // cutting a UTF-8 character in two.
    static std::string mOneLine(const std::string& text);

    // Starts counting the lines of a file at its first.
    static void mStartFile();
    // Empty while every line read since mStartFile read as its field; else
    // why the first that did not, as "line 4 is not a number".
    static const std::string& mDamage();

private:
    static bool mReadLine(std::FILE* stream, char (&buffer)[kBufferSize]);
    static void mNoteDamage(const char* what);

    static unsigned fLineNumber;
    // The last line read: its length before the line end and whether it held a NUL.
    static std::size_t fLineLength;
    static bool fLineHeldNul;
    static std::string fDamage;
};

#endif
