#pragma once

#include <filesystem>

namespace ui {

// Where the player's settings live: $XDG_CONFIG_HOME/moss_reef, or ~/.config/moss_reef when that
// is unset, empty or relative; an empty path when there is no home folder either.
std::filesystem::path PlayerConfigFolder();

}  // namespace ui
