#ifndef QUORV_MACTYPES_H
#define QUORV_MACTYPES_H

// The platform's basic types and its "no error" code, shared by every
// stand-in that speaks them, so that any of them can be included together.

#include <cstdint>

typedef std::int8_t SInt8;
typedef std::int16_t SInt16;
typedef std::int32_t SInt32;
typedef std::uint32_t UInt32;
typedef unsigned char Boolean;

typedef std::int16_t OSErr;
typedef std::int32_t OSStatus;

constexpr OSErr noErr = 0;

#endif
