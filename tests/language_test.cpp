/*
 * Checks how the game settles on a language, from the environment's variables to the translated
 * text. LocaleNameFromEnvironment picks a locale name, LanguageOfLocaleName maps it to a language,
 * and ChooseLanguage weighs that against an option and a stored setting. ChooseGameLanguage joins
 * these steps to the settings file, and UseGameLanguage loads the catalogue that Tr reads. The
 * first three tests are tables over plain functions, while the last two work with files and the
 * last one also changes the language of the whole process.
 */
#include "ui/language.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/game_language.h"
#include "app/window_settings.h"
#include "tests/support/fixture_files.h"
#include "ui/player_folders.h"
#include "ui/translation.h"

namespace {

namespace fs = std::filesystem;
using ui::Language;
constexpr Language kJa = Language::kJapanese;
constexpr Language kEn = Language::kEnglish;

// The locale is the first non-empty one of LC_ALL, LC_MESSAGES and LANG. LANGUAGE goes before it
// unless the locale is unset or plain C; C.UTF-8 does not switch it off. For example, "::de:ja"
// with a Japanese LANG skips two empty entries and yields "de", which is shown in English although
// "ja" comes later.
TEST(LanguageTest, TheDesktopNamesTheLanguageAsGettextReadsTheEnvironment) {
  using Environment = std::map<std::string, std::string>;
  const struct {
    const char* what;
    Environment environment;
    // The locale name expected from the environment, before it is mapped to a language.
    const char* name;
    Language language;
  } cases[] = {
      {"nothing set", {}, "", kJa},
      {"all empty", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}}, "", kJa},
      {"C", {{"LANG", "C"}}, "C", kJa},
      {"POSIX", {{"LANG", "POSIX"}}, "POSIX", kJa},
      {"C.UTF-8, a fresh Debian's only locale", {{"LANG", "C.UTF-8"}}, "C.UTF-8", kJa},
      {"ja_JP.UTF-8", {{"LANG", "ja_JP.UTF-8"}}, "ja_JP.UTF-8", kJa},
      {"en_US.UTF-8, not generated here", {{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8", kEn},
      {"en_GB.UTF-8", {{"LANG", "en_GB.UTF-8"}}, "en_GB.UTF-8", kEn},
      {"de_DE.UTF-8: English serves better", {{"LANG", "de_DE.UTF-8"}}, "de_DE.UTF-8", kEn},
      {"a name no system has", {{"LANG", "xx_YY.FOO@bar"}}, "xx_YY.FOO@bar", kEn},
      {"a modifier", {{"LANG", "ja_JP.eucJP@mod"}}, "ja_JP.eucJP@mod", kJa},
      {"LC_MESSAGES over LANG",
       {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}},
       "en_GB.UTF-8",
       kEn},
      {"LC_ALL over both",
       {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "de_DE.UTF-8"}},
       "ja_JP.UTF-8",
       kJa},
      {"an empty LC_ALL counts as unset",
       {{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}},
       "en_US.UTF-8",
       kEn},
      {"LANGUAGE over the locale",
       {{"LANGUAGE", "en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}},
       "en_GB",
       kEn},
      {"LANGUAGE's first language decides",
       {{"LANGUAGE", "ja:en"}, {"LC_ALL", "en_US.UTF-8"}},
       "ja",
       kJa},
      {"LANGUAGE's empty entries are skipped",
       {{"LANGUAGE", "::de:ja"}, {"LANG", "ja_JP.UTF-8"}},
       "de",
       kEn},
      {"LANGUAGE of nothing but colons",
       {{"LANGUAGE", ":"}, {"LANG", "en_US.UTF-8"}},
       "en_US.UTF-8",
       kEn},
      {"LANGUAGE with C.UTF-8", {{"LANGUAGE", "en"}, {"LANG", "C.UTF-8"}}, "en", kEn},
      {"the C locale ignores LANGUAGE, as gettext does",
       {{"LANGUAGE", "en"}, {"LC_ALL", "C"}},
       "C",
       kJa},
      {"no locale ignores LANGUAGE too", {{"LANGUAGE", "en"}}, "", kJa},
  };
  for (const auto& c : cases) {
    const std::string name = ui::LocaleNameFromEnvironment([&](const char* variable) {
      // Answers as getenv would: null for a variable that is not set, and an empty string for one
      // set to nothing. The table has rows for both. The pointer goes into the row's own map, so
      // it stays valid during the call.
      const auto found = c.environment.find(variable);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(name, c.name) << c.what;
    EXPECT_EQ(ui::LanguageOfLocaleName(name), c.language) << c.what;
  }
}

// Letter case and the separator don't matter, but the language part has to match as a whole: "jpn"
// is Japanese, while "jav" and "j" fall to English.
TEST(LanguageTest, NamesAsWindowsAndOlderSystemsGiveThem) {
  const struct {
    const char* name;
    Language language;
  } cases[] = {{"ja-JP", kJa},    {"en-US", kEn}, {"en-GB", kEn}, {"de-DE", kEn}, {"JA_jp", kJa},
               {"japanese", kJa}, {"jpn", kJa},   {"jav", kEn},   {"j", kEn}};
  for (const auto& c : cases) EXPECT_EQ(ui::LanguageOfLocaleName(c.name), c.language) << c.name;
}

// An option beats a setting and a setting beats the desktop. In the fifth row the setting and the
// desktop both say Japanese, and the option still gives English.
TEST(LanguageTest, TheOptionOverTheSettingOverTheDesktop) {
  const struct {
    std::optional<Language> option;
    std::optional<Language> setting;
    const char* desktop;
    Language chosen;
  } cases[] = {
      {std::nullopt, std::nullopt, "en_US.UTF-8", kEn},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", kJa},
      {std::nullopt, kJa, "en_US.UTF-8", kJa},
      {std::nullopt, kEn, "C", kEn},
      {kEn, kJa, "ja_JP.UTF-8", kEn},
      {kJa, kEn, "en_US.UTF-8", kJa},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::ChooseLanguage(c.option, c.setting, c.desktop), c.chosen) << c.desktop;
  EXPECT_EQ(ui::LanguageOfCode("en"), kEn);
  EXPECT_EQ(ui::LanguageOfCode("ja"), kJa);
  // Codes are matched exactly, unlike locale names: "japanese" is accepted as a locale name above
  // but is no code, and neither is "EN".
  for (const char* code : {"", "EN", "en_US", "de", "japanese"})
    EXPECT_EQ(ui::LanguageOfCode(code), std::nullopt) << code;
  EXPECT_EQ(ui::KnownLanguageCodes(), "ja, en");
}

// The option is written down beside the window's settings and wins over them next time too; the
// desktop's language never is.
TEST(LanguageTest, TheOptionsLanguageIsKeptAndTheDesktopsIsNot) {
  test_support::TempDir dir;
  // The config folder does not exist yet, so the first write has to create it.
  const fs::path file = dir.path() / "config" / "settings.ini";
  EXPECT_EQ(game::ChooseGameLanguage(file, std::nullopt, "en_US.UTF-8"), kEn);
  EXPECT_FALSE(fs::exists(file)) << "the desktop's language is not written down";

  game::WriteSettings(file, {{3, true}});
  EXPECT_EQ(game::ChooseGameLanguage(file, kEn, "ja_JP.UTF-8"), kEn);
  // The window's section must survive the writing of the language, and the other way round.
  EXPECT_EQ(test_support::ReadFileBytes(file),
            "[window]\nzoom=3\nfull_screen=1\n[game]\nlanguage=en\n");
  EXPECT_EQ(game::ChooseGameLanguage(file, std::nullopt, "ja_JP.UTF-8"), kEn) << "remembered";
  // The new option replaces the remembered English in the file, with zoom 3 and full screen still
  // there.
  EXPECT_EQ(game::ChooseGameLanguage(file, kJa, "en_US.UTF-8"), kJa);
  EXPECT_EQ(game::ReadSettings(file), (game::Settings{{3, true}, kJa}));
  // With an empty path there is nowhere to write, yet the option still decides.
  EXPECT_EQ(game::ChooseGameLanguage({}, kEn, "C"), kEn) << "no config folder";

  // A window's new choice keeps the language beside it.
  const struct {
    const char* what;
    const char* text;
    std::optional<Language> language;
  } kept[] = {
      {"as written", "[game]\nlanguage=en\n", kEn},
      {"before the window's", "[game]\nlanguage = ja\n[window]\nzoom=2\n", kJa},
      {"a language it does not speak", "[game]\nlanguage=de\n", std::nullopt},
      {"in another section", "[window]\nlanguage=en\n", std::nullopt},
  };
  // The key counts only inside [game], wherever that section stands, and spaces around "=" are
  // allowed. An unknown code reads as no setting, which leaves the choice to the desktop.
  for (const auto& k : kept) EXPECT_EQ(game::ParseSettings(k.text).language, k.language) << k.what;
  // Without a language no [game] section is written, so a desktop's choice doesn't become fixed.
  EXPECT_EQ(game::SettingsText({{2, false}, std::nullopt}), "[window]\nzoom=2\nfull_screen=0\n");
}

TEST(LanguageTest, EnglishReadsItsCatalogueAndAMissingOneLeavesTheGameInJapanese) {
  game::UseGameLanguage(kEn, ui::ProgramFolder() / "test_locale");
  EXPECT_STREQ(ui::Tr("こうげき"), "Attack");
  game::UseGameLanguage(kJa, ui::ProgramFolder() / "test_locale");
  // In Japanese the text is its own key, so Tr hands back what it was given.
  EXPECT_STREQ(ui::Tr("こうげき"), "こうげき");
  test_support::TempDir dir;
  // An empty folder holds no catalogue. The call must not throw, and Tr falls back to the Japanese
  // key even though English was asked for.
  game::UseGameLanguage(kEn, dir.path());
  EXPECT_STREQ(ui::Tr("こうげき"), "こうげき");
  EXPECT_EQ(game::CatalogueFile(dir.path(), kEn),
            dir.path() / "en" / "LC_MESSAGES" / "moss_reef.mo");
}

}  // namespace
