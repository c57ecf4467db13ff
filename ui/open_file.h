#pragma once

#include <cstdio>
#include <filesystem>

namespace ui {

// Opens a file by its native name (UTF-8 on Linux, UTF-16 on Windows, never the ANSI code page),
// always in binary (and on Linux closed in programs it starts). Null with errno set on failure.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace ui
