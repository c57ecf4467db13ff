/*
 * Settles which language a run speaks and hands its catalogue to the translation functions.
 * ChooseGameLanguage weighs the command line, the settings file and the desktop; UseGameLanguage
 * then loads the file that CatalogueFile names. A std::runtime_error from writing the settings or
 * reading the catalogue ends as a line on standard error, so neither stops the start.
 */
#include "app/game_language.h"

#include <cstdio>
#include <stdexcept>

#include "app/window_settings.h"
#include "ui/translation.h"

namespace game {

ui::Language ChooseGameLanguage(const std::filesystem::path& settings_file,
                                std::optional<ui::Language> option, std::string_view desktop_name) {
  Settings settings = settings_file.empty() ? Settings{} : ReadSettings(settings_file);
  // An empty path means there is no file to read or write. Naming the language already kept writes
  // nothing; a different one goes into the settings just read, so the rest of them is written back
  // with it.
  if (option && option != settings.language && !settings_file.empty()) {
    settings.language = option;
    try {
      WriteSettings(settings_file, settings);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "moss_reef: %s\n", e.what());
    }
  }
  return ui::ChooseLanguage(option, settings.language, desktop_name);
}

std::filesystem::path CatalogueFile(const std::filesystem::path& locale_folder,
                                    ui::Language language) {
  return locale_folder / ui::CodeOf(language) / "LC_MESSAGES" / "moss_reef.mo";
}

void UseGameLanguage(ui::Language language, const std::filesystem::path& locale_folder) {
  if (language == ui::Language::kJapanese) {
    ui::UseCatalogue({});
    return;
  }
  try {
    ui::UseCatalogue(ui::ReadMessageCatalogue(CatalogueFile(locale_folder, language)));
  } catch (const std::runtime_error& e) {
    ui::UseCatalogue({});
    // Not through the catalogue, which is what failed; in English, which the player asked for.
    std::fprintf(stderr, "moss_reef: %s; the game speaks Japanese\n", e.what());
  }
}

}  // namespace game
