#pragma once

#include <SDL.h>

namespace ui {

// On X11, asks the window manager for a window that can be moved but not closed, resized or
// minimised (the Motif hints most window managers read), so that it shows no close button. Does
// nothing on other video drivers. Before the window is mapped.
void WithoutX11CloseButton(SDL_Window* window);

}  // namespace ui
