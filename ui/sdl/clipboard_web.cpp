#include <emscripten.h>

#include "ui/sdl/clipboard.h"

namespace ui {
namespace {

// SDL keeps the page's clipboard to itself; the browser's takes the text too, as a copy made by the
// press being handled. A browser that refuses (no permission, no focus) leaves the game's own.
EM_JS(void, CopyToBrowser, (const char* utf8), {
  if (navigator.clipboard) navigator.clipboard.writeText(UTF8ToString(utf8)).catch(function(){});
});

// Reading the browser's clipboard asks the player each time; what the game pastes is what it
// copied itself.
std::string g_copied;

}  // namespace

void SetClipboard(const std::string& utf8) {
  g_copied = utf8;
  CopyToBrowser(utf8.c_str());
}

std::string Clipboard() { return g_copied; }

}  // namespace ui
