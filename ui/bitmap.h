#pragma once

#include <filesystem>
#include <vector>

#include "ui/color.h"
#include "ui/geometry.h"

namespace ui {

// A picture in memory, frame-buffer pixels row by row from the top.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;

  Bitmap() = default;
  Bitmap(int w, int h, Pixel fill = 0xFF000000u)
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool empty() const { return width == 0 || height == 0; }
  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  const Pixel* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
  Pixel* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
};

// Each pixel as a square of times × times pixels.
inline Bitmap Enlarged(const Bitmap& picture, int times) {
  Bitmap big(picture.width * times, picture.height * times);
  for (int y = 0; y < big.height; ++y)
    for (int x = 0; x < big.width; ++x) big.at(x, y) = picture.at(x / times, y / times);
  return big;
}

// Reads a Windows bitmap file (uncompressed 24 or 32 bits, or 8 bits with a palette).
// Throws FileOpenError when the file cannot be opened and BadPicture when it is no such bitmap.
Bitmap LoadBitmapFile(const std::filesystem::path& path);

}  // namespace ui
