#pragma once

#include <SDL.h>

#include "ui/bitmap.h"

namespace ui {

// Gives the window the picture as its icon (on X11 the _NET_WM_ICON that task bars show).
void SetSdlWindowIcon(SDL_Window* window, const Bitmap& icon);

}  // namespace ui
