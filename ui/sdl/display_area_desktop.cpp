#include <SDL.h>

#include <algorithm>

#include "ui/sdl/display_area.h"

namespace ui {
namespace {

// Every whole multiple of this screen height enlarges our pixels once more: 2 × 2 from 2160 up.
constexpr int kOrdinaryScreenHeight = 1080;

}  // namespace

DisplayArea DisplayAreaOf(int display, Size client) {
  SDL_Rect whole{0, 0, 0, 0};
  if (SDL_GetDisplayBounds(display, &whole) != 0) return {};
  SDL_Rect usable = whole;
  SDL_GetDisplayUsableBounds(display, &usable);
  int scale = std::max(1, whole.h / kOrdinaryScreenHeight);
  while (scale > 1 && (client.width * scale > usable.w || client.height * scale > usable.h))
    --scale;
  return {{whole.w, whole.h}, {usable.w, usable.h}, scale};
}

// A desktop's display keeps its size for the session.
bool DisplayAreaResized() { return false; }

}  // namespace ui
