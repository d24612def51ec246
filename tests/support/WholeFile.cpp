/*
 * Reads and writes whole files in binary mode, so no byte is translated. Writing first makes any
 * missing parent folders and aborts on failure.
 */
#include "WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::filesystem::path& path, std::string_view contents)
{
    // A folder that cannot be made shows as the file failing to open.
    std::error_code ignored;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary);
    if (out) {
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Closing before the check catches a failed flush of the written bytes, as well as a
        // failed open or write.
        out.close();
    }
    if (!out) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        std::abort();
    }
}
