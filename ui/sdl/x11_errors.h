#pragma once

#include <SDL.h>

#include <functional>

namespace ui {

// While it lives, on X11: SDL ends its wait by sending its newest window an event over a second
// connection, and a busy server may take that after the destroy the first connection sent of a
// window just closed; the error that event gets is let pass for a window we destroyed. Any other X
// error, and a lost display, for which Xlib ends the program, first runs the close, once, so the
// game saves as it does when the system ends it. One at a time.
//
// Made before SDL's video starts and gone after it ends: SDL hands on the errors it does not take
// itself to the handler it found, and puts that one back as it closes its connections, when the
// last wake-ups' errors come in.
class X11Errors {
 public:
  X11Errors();
  ~X11Errors();
  X11Errors(const X11Errors&) = delete;
  X11Errors& operator=(const X11Errors&) = delete;

  // What closes the game before an error ends it; nothing once the game is gone.
  void CloseWith(std::function<void()> close_now);
  // Before SDL destroys the window.
  void Destroying(SDL_Window* window);
};

}  // namespace ui
