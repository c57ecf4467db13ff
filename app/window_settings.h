#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/form.h"
#include "ui/language.h"
#include "ui/window_view.h"

namespace game {

// What the player chose, as settings.ini in the player's config folder keeps it:
//   [window]
//   zoom=2
//   full_screen=0
//   [game]
//   language=en
// What it does not know (other sections and keys, comments), values out of range and a file that
// is missing, unreadable or damaged leave the defaults: settings never keep the game from starting.
struct Settings {
  ui::ViewChoice view;
  // Only a language the player named on the command line; the desktop's is never written down.
  std::optional<ui::Language> language = std::nullopt;
  bool operator==(const Settings&) const = default;
};
Settings ParseSettings(std::string_view text);
std::string SettingsText(const Settings& settings);
Settings ReadSettings(const std::filesystem::path& file);
// Replaces the file the way a save is replaced, making its folder first. Errors are ui::InOutError.
void WriteSettings(const std::filesystem::path& file, const Settings& settings);

// A zoom as the option and the file give it: a whole number from 1 up, in decimal digits only.
// One too large for an int is the largest int, to be brought down to what fits.
std::optional<int> ParseZoom(std::string_view text);

// settings.ini in the player's config folder; empty when there is none.
std::filesystem::path SettingsFile();

// The main window starts in the view remembered in `file` (an empty path remembers nothing), or
// windowed at the zoom of the command line when one was given; each new choice is written back,
// beside the language kept there.
// A zoom that does not fit is brought down, with a line on standard error.
void UseWindowSettings(ui::WindowView& view, ui::Form& main, const std::filesystem::path& file,
                       std::optional<int> zoom_option);

}  // namespace game
