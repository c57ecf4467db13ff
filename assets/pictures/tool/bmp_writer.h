#pragma once

#include <filesystem>

#include "ui/bitmap.h"

namespace pictures {

// Writes an uncompressed 24-bit Windows bitmap, rows bottom-up and padded to four bytes.
// Throws std::runtime_error when the file cannot be written.
void WriteBitmapFile(const ui::Bitmap& picture, const std::filesystem::path& path);

}  // namespace pictures
