#include "app/command_line.h"

#include <stdexcept>
#include <string>

#include "app/window_settings.h"

namespace game {

namespace {

constexpr std::string_view kZoom = "--zoom";
constexpr std::string_view kLanguage = "--language";

int ZoomFrom(std::string_view value) {
  if (const std::optional<int> zoom = ParseZoom(value)) return *zoom;
  throw std::invalid_argument("--zoom takes a whole number from 1 up, not \"" + std::string(value) +
                              "\"");
}

ui::Language LanguageFrom(std::string_view value) {
  if (const std::optional<ui::Language> language = ui::LanguageOfCode(value)) return *language;
  throw std::invalid_argument("--language takes one of " + ui::KnownLanguageCodes() + ", not \"" +
                              std::string(value) + "\"");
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
    if (const auto zoom = value_of(kZoom, "--zoom takes a number, as --zoom 2")) {
      options.zoom = ZoomFrom(*zoom);
    } else if (const auto language =
                   value_of(kLanguage, "--language takes a language, as --language en")) {
      options.language = LanguageFrom(*language);
    } else {
      throw std::invalid_argument("unknown argument \"" + std::string(arg) +
                                  "\"; the game takes --zoom N and --language LANGUAGE");
    }
  }
  return options;
}

}  // namespace game
