/*
 * Saves a picture as a PNG file in a folder named by the environment, creating the folder first
 * when needed.
 */
#include "tests/support/screenshots.h"

#include <cstdlib>
#include <string>

#include "ui/png_file.h"

namespace test_support {

std::optional<std::filesystem::path> SaveScreenshot(const ui::Bitmap& picture,
                                                    std::string_view name) {
  const char* folder = std::getenv("MOSS_SCREENSHOT_DIR");
  // An empty variable counts as unset, so nothing is written then.
  if (!folder || !*folder) return std::nullopt;
  std::filesystem::create_directories(folder);
  auto path = std::filesystem::path(folder) / (std::string(name) + ".png");
  ui::WritePngFile(picture, path);
  return path;
}

}  // namespace test_support
