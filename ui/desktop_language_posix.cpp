/*
 * Lets LocaleNameFromEnvironment look up the process environment; unset variables reach it as
 * null.
 */
#include <cstdlib>

#include "ui/desktop_language.h"
#include "ui/language.h"

namespace ui {

std::string DesktopLanguageName() {
  return LocaleNameFromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace ui
