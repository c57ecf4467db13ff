#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "ui/bitmap.h"

namespace test_support {

// Writes the picture as <name>.png into MOSS_SCREENSHOT_DIR, when that is set, for people to look
// at; returns where, or nothing.
std::optional<std::filesystem::path> SaveScreenshot(const ui::Bitmap& picture,
                                                    std::string_view name);

}  // namespace test_support
