#pragma once

#include <filesystem>

#include "assets/pictures/tool/byte_sink.h"
#include "ui/bitmap.h"

namespace pictures {

// A pixel's blue, green and red bytes, in the order a bitmap keeps them.
void AppendBgr(ByteSink& out, ui::Pixel pixel);

// Writes an uncompressed 24-bit Windows bitmap, rows bottom-up and padded to four bytes.
// Throws std::runtime_error when the file cannot be written.
void WriteBitmapFile(const ui::Bitmap& picture, const std::filesystem::path& path);

}  // namespace pictures
