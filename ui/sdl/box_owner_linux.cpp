#include "ui/sdl/box_owner.h"

namespace ui {

// A window manager keeps boxes as windows of their own.
bool BoxesAreLayers() { return false; }

// The window manager keeps a transient window above its parent; the application ignores the
// parent's input while the box is open.
void KeepBoxAbove(SDL_Window* box, SDL_Window* owner) {
  // A video driver that cannot say so leaves the window where the window manager puts it.
  SDL_SetWindowModalFor(box, owner);
}

void ReleaseBoxOwner(SDL_Window*) {}

}  // namespace ui
