#include "ui/sdl/window_icon.h"

namespace ui {

void SetSdlWindowIcon(SDL_Window* window, const Bitmap& icon) {
  if (icon.empty()) return;
  // SDL copies the pixels; the surface only lends it ours.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(icon.pixels.data()), icon.width, icon.height, 32,
      icon.width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace ui
