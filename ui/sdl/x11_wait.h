#pragma once

#include <SDL.h>

#include <optional>

namespace ui {

// Waits on the X connection itself. SDL's own wait asks the server for news about fifteen times
// each time it wakes, which costs many times what the game's status refresh does; after a quiet
// wait there is nothing for SDL to fetch from the server.
class X11Wait {
 public:
  // Nothing when the window is not on X11.
  static std::optional<X11Wait> For(SDL_Window* window);

  // Blocks until the server sends something, a signal arrives or timeout_ms pass; returns at once
  // when SDL or Xlib already hold an event. Call it only after polling SDL found its queue empty.
  // False when the time ran out with nothing new from the server and no signal.
  bool Wait(int timeout_ms);

 private:
  explicit X11Wait(void* display) : display_(display) {}
  void* display_;  // the Display of SDL's connection
};

}  // namespace ui
