#include "ui/sdl/event_wait.h"

namespace ui {

// The desktop drivers block on the display's connection.
bool WaitForSdlEvent(SDL_Event& event, int timeout_ms) {
  return SDL_WaitEventTimeout(&event, timeout_ms) == 1;
}

}  // namespace ui
