#include <emscripten.h>

#include "ui/sdl/display_area.h"
#include "ui/zoom.h"

namespace ui {
namespace {

// The browser window's inside in the screen's own pixels, so that each of the game's pixels is
// whole screen pixels on a high-resolution screen too.
EM_JS(int, PageWidth, (),
      { return Math.floor(window.innerWidth * (window.devicePixelRatio || 1)); });
EM_JS(int, PageHeight, (),
      { return Math.floor(window.innerHeight * (window.devicePixelRatio || 1)); });
EM_JS(int, TakePageResized, (), {
  const resized = Module.pageResized;
  Module.pageResized = false;
  return resized ? 1 : 0;
});

}  // namespace

DisplayArea DisplayAreaOf(int, Size client) {
  Screen page;
  page.display = page.usable = {PageWidth(), PageHeight()};
  // Before the main window's size is known nothing is drawn.
  const int scale = client.width <= 0 || client.height <= 0 ? 1 : FullScreenZoom(client, page);
  return {page.display, page.usable, scale};
}

bool DisplayAreaResized() { return TakePageResized() != 0; }

}  // namespace ui
