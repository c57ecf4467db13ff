#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The languages the game speaks. Japanese is its own; the others come from a catalogue.
enum class Language { kJapanese, kEnglish };

// As the command line and the settings name them: "ja", "en".
std::optional<Language> LanguageOfCode(std::string_view code);
std::string_view CodeOf(Language language);
// "ja, en", for the player who named another.
std::string KnownLanguageCodes();

// The language for a name as a desktop gives it ("ja_JP.UTF-8", "en-GB", "de", "C"): Japanese
// for Japanese and for the C or POSIX locale or no name at all, English for any other, which
// serves a player who reads no Japanese better than Japanese does.
Language LanguageOfLocaleName(std::string_view name);

// The language name gettext would take from these environment variables (null or empty: unset),
// as though every locale named were installed: LANGUAGE's first entry, unless the locale that
// LC_ALL, LC_MESSAGES or LANG names is C or POSIX, in which case that locale.
std::string LocaleNameFromEnvironment(const std::function<const char*(const char*)>& variable);

// The command line's choice, else the one kept in the settings, else the desktop's.
Language ChooseLanguage(std::optional<Language> option, std::optional<Language> setting,
                        std::string_view desktop_name);

}  // namespace ui
