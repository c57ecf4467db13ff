#pragma once

#include <string>

namespace ui {

// The name of the language the player's desktop speaks, for LanguageOfLocaleName: on Linux from
// the environment as gettext reads it, on Windows the user's interface language ("ja-JP").
std::string DesktopLanguageName();

}  // namespace ui
