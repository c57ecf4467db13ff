#pragma once

#include <SDL.h>

namespace ui {

// Keeps a modal box above the window it was opened from, which takes no input while the box is
// open. Before the box is shown.
void KeepBoxAbove(SDL_Window* box, SDL_Window* owner);

// Before the box is destroyed: its owner takes input again and becomes the active window.
void ReleaseBoxOwner(SDL_Window* box);

}  // namespace ui
