#pragma once

#include <SDL.h>

#include <functional>

namespace ui {

// While it lives, on X11: SDL ends its wait by sending its newest window an event over a second
// connection, and a busy server may take that after the destroy the first connection sent of a box
// just closed; the error that event gets is let pass for a window we destroyed. Any other X error,
// and a lost display, for which Xlib ends the program, first runs close_now, once, so the game
// saves as it does when the system ends it. One at a time, made for the main window, gone before
// SDL's video ends. Does nothing on other video drivers.
class X11Errors {
 public:
  X11Errors(SDL_Window* main_window, std::function<void()> close_now);
  ~X11Errors();
  X11Errors(const X11Errors&) = delete;
  X11Errors& operator=(const X11Errors&) = delete;

  // Before SDL destroys the window.
  void Destroying(SDL_Window* window);

 private:
  bool installed_ = false;
};

}  // namespace ui
