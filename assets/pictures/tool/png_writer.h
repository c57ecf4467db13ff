#pragma once

#include <filesystem>

#include "ui/bitmap.h"

namespace pictures {

// Writes an RGB PNG with stored (uncompressed) deflate blocks: large but needing no zlib.
// Throws std::runtime_error when the file cannot be written.
void WritePngFile(const ui::Bitmap& picture, const std::filesystem::path& path);

}  // namespace pictures
