#ifndef WHOLEFILE_H
#define WHOLEFILE_H

#include <filesystem>
#include <string>
#include <string_view>

// Files read and written in one go, byte for byte, by the tests, the headless
// player and the fuzz targets.

// The file's bytes; a file that cannot be read (missing, unreadable, a
// folder) reads as empty, which is what a test waiting for a file to appear
// or comparing one it may not read wants.
std::string ReadWholeFile(const std::filesystem::path& path);

// Replaces the file with `contents`, making its missing folders first. A
// fixture that cannot be written would make whatever reads it fail for a
// reason nobody can see, so a failure is said on standard error and aborts.
void WriteWholeFile(const std::filesystem::path& path, std::string_view contents);

#endif
