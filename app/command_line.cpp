#include "app/command_line.h"

#include <stdexcept>
#include <string>

#include "app/window_settings.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {

namespace {

constexpr std::string_view kZoom = "--zoom";
constexpr std::string_view kLanguage = "--language";

int ZoomFrom(std::string_view value) {
  if (const std::optional<int> zoom = ParseZoom(value)) return *zoom;
  // TRANSLATORS: %1$s is what the player typed after --zoom.
  throw std::invalid_argument(
      ui::FormatText(ui::Tr("--zoom takes a whole number from 1 up, not \"%1$s\""), value));
}

ui::Language LanguageFrom(std::string_view value) {
  if (const std::optional<ui::Language> language = ui::LanguageOfCode(value)) return *language;
  // TRANSLATORS: %1$s lists the languages' codes ("ja, en"); %2$s is what the player typed.
  throw std::invalid_argument(ui::FormatText(ui::Tr("--language takes one of %1$s, not \"%2$s\""),
                                             ui::KnownLanguageCodes(), value));
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // The option's value, as the next argument or after an equals sign; none for another option.
    const auto value_of = [&](std::string_view option,
                              const char* missing) -> std::optional<std::string_view> {
      if (arg == option) {
        if (i + 1 == args.size()) throw std::invalid_argument(missing);
        return args[++i];
      }
      if (arg.starts_with(std::string(option) + "=")) return arg.substr(option.size() + 1);
      return std::nullopt;
    };
    if (const auto zoom = value_of(kZoom, ui::Tr("--zoom takes a number, as --zoom 2"))) {
      options.zoom = ZoomFrom(*zoom);
    } else if (const auto language =
                   value_of(kLanguage, ui::Tr("--language takes a language, as --language en"))) {
      options.language = LanguageFrom(*language);
    } else {
      // TRANSLATORS: %1$s is the argument; the options' names and N stay as they are.
      throw std::invalid_argument(ui::FormatText(
          ui::Tr("unknown argument \"%1$s\"; the game takes --zoom N and --language LANGUAGE"),
          arg));
    }
  }
  return options;
}

}  // namespace game
