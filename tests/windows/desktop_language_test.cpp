/*
 * Checks how a Windows language identifier becomes a locale name, and how that name picks Japanese
 * or English, with German falling to English like the two English locales.
 */
#include "ui/desktop_language.h"

#include <gtest/gtest.h>

#include "ui/desktop_language_windows.h"
#include "ui/language.h"

namespace {

TEST(DesktopLanguageTest, WindowsNamesTheInterfaceLanguageForTheChoice) {
  const struct {
    std::uint16_t id;
    const char* name;
    ui::Language language;
  } cases[] = {
      {0x0411, "ja-JP", ui::Language::kJapanese},
      {0x0409, "en-US", ui::Language::kEnglish},
      {0x0809, "en-GB", ui::Language::kEnglish},
      {0x0407, "de-DE", ui::Language::kEnglish},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ui::LanguageIdName(c.id), c.name);
    EXPECT_EQ(ui::LanguageOfLocaleName(ui::LanguageIdName(c.id)), c.language) << c.name;
  }
  // An identifier Windows cannot name gives an empty string rather than a failure.
  EXPECT_EQ(ui::LanguageIdName(0x7fff), "") << "no such language";
  EXPECT_NE(ui::DesktopLanguageName(), "") << "Wine's interface has a language";
}

}  // namespace
