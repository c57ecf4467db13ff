#pragma once

#include <string>

namespace ui {

// The system's clipboard, once SDL's video is up. Throws std::runtime_error when it cannot be set.
void SetClipboard(const std::string& utf8);
std::string Clipboard();

}  // namespace ui
