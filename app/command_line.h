#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "ui/language.h"

namespace game {

struct CommandLine {
  // --zoom N (or --zoom=N): the window's zoom for this run.
  std::optional<int> zoom;
  // --language ja|en (or --language=en): the game's language, kept for the next runs.
  std::optional<ui::Language> language;
};

// The arguments after the program's name. Anything else, a zoom that is not a whole number from 1
// up, or a language the game does not speak throws std::invalid_argument with a message for the
// player.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

}  // namespace game
