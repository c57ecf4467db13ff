#include "ui/sdl/box_owner.h"

namespace ui {

bool BoxesAreLayers() { return true; }

// The page's boxes are drawn over the game by the backend itself, which keeps them on top.
void KeepBoxAbove(SDL_Window*, SDL_Window*) {}

void ReleaseBoxOwner(SDL_Window*) {}

}  // namespace ui
