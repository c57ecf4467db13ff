#include <emscripten.h>

#include <cstdio>

#include "ui/standard_error.h"

namespace ui {

// Standard error is the browser's console already.
void KeepStandardError() {}

// A player sees no console: the page shows it in place of the game.
void ReportFatalError(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "moss_reef: %s\n", text.c_str());
  MAIN_THREAD_EM_ASM(
      {
        if (Module.showFatalError) Module.showFatalError(UTF8ToString($0), UTF8ToString($1));
      },
      title.c_str(), text.c_str());
}

}  // namespace ui
