#pragma once

#include <filesystem>

#include "ui/bitmap.h"

namespace pictures {

// Writes a Windows icon of one opaque 32-bit image, at most 256 pixels a side. Throws
// std::runtime_error when the file cannot be written.
void WriteIconFile(const ui::Bitmap& picture, const std::filesystem::path& path);

}  // namespace pictures
