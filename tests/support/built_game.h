#pragma once

#include <filesystem>

#include "ui/geometry.h"

namespace test_support {

// What the main window's caption starts with, to find it among the windows of a display.
inline constexpr const char* kGameTitle = "ＭＯＳＳ ＲＥＥＦ";
// The middle of START, in client pixels.
inline constexpr ui::Point kStartButton{146, 308};

// The game as a build left it, its executable with its pictures, sounds and catalogues, copied into
// a folder of its own, so that runs of it leave the build's save file alone.
void CopyGame(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace test_support
