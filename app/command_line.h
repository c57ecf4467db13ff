#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

struct CommandLine {
  // --zoom N (or --zoom=N): the window's zoom for this run.
  std::optional<int> zoom;
};

// The arguments after the program's name. Anything else, or a zoom that is not a whole number
// from 1 up, throws std::invalid_argument with a message for the player.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

}  // namespace game
