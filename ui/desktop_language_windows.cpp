/*
 * Asks Windows for the user's interface language and turns its identifier into a locale name.
 */
#include "ui/desktop_language_windows.h"

#include "ui/desktop_language.h"
#include "ui/windows_api.h"

namespace ui {

std::string LanguageIdName(std::uint16_t language_id) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  // A result of 0 means failure, and the buffer must not be read then.
  if (LCIDToLocaleName(MAKELCID(language_id, SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH, 0) == 0)
    return {};
  // Locale names are ASCII.
  std::string narrow;
  for (const wchar_t* c = name; *c; ++c) narrow += static_cast<char>(*c);
  return narrow;
}

std::string DesktopLanguageName() { return LanguageIdName(GetUserDefaultUILanguage()); }

}  // namespace ui
