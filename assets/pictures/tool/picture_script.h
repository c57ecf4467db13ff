#pragma once

#include <filesystem>
#include <vector>

#include "ui/bitmap.h"

namespace pictures {

struct RenderedPicture {
  ui::Bitmap bitmap;
  // The source and every part it used, for the build to know when to draw it again.
  std::vector<std::filesystem::path> sources;
};

// Draws a picture source (the format is described in assets/pictures/README.md).
// Throws std::runtime_error naming the file and line of the first mistake.
RenderedPicture RenderPicture(const std::filesystem::path& source);

}  // namespace pictures
