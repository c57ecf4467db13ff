#include "ui/sdl/x11_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <poll.h>

namespace ui {

std::optional<X11Wait> X11Wait::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Wait(info.info.x11.display);
}

bool X11Wait::Wait(int timeout_ms) {
  auto* display = static_cast<Display*>(display_);
  // Showing a window queues events without a pump, and a round trip may leave some in Xlib.
  if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1) ||
      SDL_HasEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT) ||
      XEventsQueued(display, QueuedAlready) > 0)
    return true;
  // What we asked of the server since the last pump must reach it before we sleep. XFlush also
  // reads the socket, twice, so it is left out when Xlib holds nothing to send, as at every idle
  // tick; what it reads lands in the queue.
  if (display->bufptr != display->buffer) {
    XFlush(display);
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
  }
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, timeout_ms) != 0;
}

}  // namespace ui
