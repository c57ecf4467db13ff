#pragma once

#include <SDL.h>

namespace ui {

// Whether a box is drawn over the main window by the backend rather than made a window of its own:
// the page has one canvas, which a second SDL window would take over.
bool BoxesAreLayers();

// Keeps a modal box above the window it was opened from, which takes no input while the box is
// open. Before the box is shown.
void KeepBoxAbove(SDL_Window* box, SDL_Window* owner);

// Before the box is destroyed: its owner takes input again and becomes the active window.
void ReleaseBoxOwner(SDL_Window* box);

}  // namespace ui
