#include "ui/sdl/x11_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace ui {

std::unique_ptr<X11Wait> X11Wait::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  const int epoll = epoll_create1(EPOLL_CLOEXEC);
  if (epoll < 0) return nullptr;
  epoll_event readable{};
  readable.events = EPOLLIN;
  if (epoll_ctl(epoll, EPOLL_CTL_ADD, ConnectionNumber(info.info.x11.display), &readable) != 0) {
    close(epoll);
    return nullptr;
  }
  return std::unique_ptr<X11Wait>(new X11Wait(info.info.x11.display, epoll));
}

X11Wait::~X11Wait() { close(epoll_); }

bool X11Wait::Wait(int timeout_ms) {
  auto* display = static_cast<Display*>(display_);
  // A round trip may leave events in Xlib's queue. Only this thread uses the connection, so its
  // length is read as it stands, as XEventsQueued(QueuedAlready) would under the display's lock.
  if (display->qlen > 0) return true;
  // What we asked of the server since the last pump must reach it before we sleep. XFlush also
  // reads the socket, twice, so it is left out when Xlib holds nothing to send, as at every idle
  // tick; what it reads lands in the queue.
  if (display->bufptr != display->buffer) {
    XFlush(display);
    if (display->qlen > 0) return true;
  }
  epoll_event ready;
  return epoll_wait(epoll_, &ready, 1, timeout_ms) != 0;
}

}  // namespace ui
