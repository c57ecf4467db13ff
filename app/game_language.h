#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "ui/language.h"

namespace game {

// The language of this run: the command line's, which the settings file then keeps for the next
// runs; else the one kept there; else the desktop's, which is never written down. A settings file
// that cannot be written costs only the remembering, with a line on standard error.
ui::Language ChooseGameLanguage(const std::filesystem::path& settings_file,
                                std::optional<ui::Language> option, std::string_view desktop_name);

// Where a language's catalogue is in the locale folder.
std::filesystem::path CatalogueFile(const std::filesystem::path& locale_folder,
                                    ui::Language language);

// Makes Tr speak the language, from its catalogue in the locale folder. Japanese needs none. A
// catalogue missing or damaged leaves the game in Japanese, with a line on standard error: the
// game still plays.
void UseGameLanguage(ui::Language language, const std::filesystem::path& locale_folder);

}  // namespace game
