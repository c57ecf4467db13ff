#pragma once

#include <filesystem>

#include "ui/bitmap.h"

namespace ui {

// Writes an RGB PNG in stored deflate blocks: big files, but no zlib needed to read our tests'
// pictures. Throws std::runtime_error when the file cannot be written.
void WritePngFile(const ui::Bitmap& picture, const std::filesystem::path& path);

}  // namespace ui
