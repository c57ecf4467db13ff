/*
 * Maps language codes and desktop locale names to the languages the game speaks, and picks the one
 * to use. Codes must match the table exactly, while locale names are cut to their language part
 * and lowercased first. LocaleNameFromEnvironment reduces several variables to one name of the
 * kind that ChooseLanguage falls back on when neither option nor setting decides.
 */
#include "ui/language.h"

#include <array>

namespace ui {

namespace {

struct Known {
  Language language;
  std::string_view code;
};
constexpr std::array kKnown = {Known{Language::kJapanese, "ja"}, Known{Language::kEnglish, "en"}};

// ASCII only, so the result does not hang on the C locale as tolower's does.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsCLocale(std::string_view name) { return name.empty() || name == "C" || name == "POSIX"; }

}  // namespace

std::optional<Language> LanguageOfCode(std::string_view code) {
  for (const Known& known : kKnown)
    if (known.code == code) return known.language;
  return std::nullopt;
}

std::string_view CodeOf(Language language) {
  for (const Known& known : kKnown)
    if (known.language == language) return known.code;
  // A value outside the table gets the first entry's code, "ja".
  return kKnown.front().code;
}

std::string KnownLanguageCodes() {
  std::string codes;
  for (const Known& known : kKnown) codes += (codes.empty() ? "" : ", ") + std::string(known.code);
  return codes;
}

Language LanguageOfLocaleName(std::string_view name) {
  // "ja_JP.UTF-8" is cut to "ja"; a name without a separator stays whole, since substr takes npos
  // as the rest.
  const std::string_view language = name.substr(0, name.find_first_of("_-.@"));
  if (IsCLocale(language)) return Language::kJapanese;
  std::string lower;
  for (char c : language) lower += Lower(c);
  // The code, its three-letter form, and the name older systems give as an alias.
  return lower == "ja" || lower == "jpn" || lower == "japanese" ? Language::kJapanese
                                                                : Language::kEnglish;
}

std::string LocaleNameFromEnvironment(const std::function<const char*(const char*)>& variable) {
  const auto value = [&](const char* name) -> std::string_view {
    const char* text = variable(name);
    return text ? text : "";
  };
  std::string_view locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = value(name);
    if (!locale.empty()) break;
  }
  // gettext leaves the C locale's texts as the program wrote them, whatever LANGUAGE says.
  if (IsCLocale(locale)) return std::string(locale);
  std::string_view languages = value("LANGUAGE");
  while (!languages.empty()) {
    const std::string_view first = languages.substr(0, languages.find(':'));
    if (!first.empty()) return std::string(first);
    // first was empty, so the list starts with a colon; dropping it lets "::en" give "en" and ends
    // the loop on "::".
    languages.remove_prefix(1);
  }
  return std::string(locale);
}

Language ChooseLanguage(std::optional<Language> option, std::optional<Language> setting,
                        std::string_view desktop_name) {
  if (option) return *option;
  if (setting) return *setting;
  return LanguageOfLocaleName(desktop_name);
}

}  // namespace ui
