#pragma once

#include <filesystem>

#include "ui/bitmap.h"

namespace pictures {

// Writes a Windows icon of a square picture, opaque, enlarged whole-number times to each size
// Explorer and the task bar ask for that is a multiple of its own (16, 32, 48 and 256 pixels).
// Throws std::runtime_error when the picture fits none or the file cannot be written.
void WriteIconFile(const ui::Bitmap& picture, const std::filesystem::path& path);

}  // namespace pictures
