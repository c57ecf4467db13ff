#pragma once

#include <SDL.h>

#include <memory>

namespace ui {

// Waits on the X connection itself. SDL's own wait asks the server for news about fifteen times
// each time it wakes, which costs many times what the game's status refresh does; after a quiet
// wait there is nothing for SDL to fetch from the server.
class X11Wait {
 public:
  // Nothing when the window is not on X11.
  static std::unique_ptr<X11Wait> For(SDL_Window* window);
  ~X11Wait();
  X11Wait(const X11Wait&) = delete;
  X11Wait& operator=(const X11Wait&) = delete;

  // Blocks until the server sends something, a signal arrives or timeout_ms pass; returns at once
  // when Xlib already holds an event. Call it only once SDL's queue is known to be empty.
  // False when the time ran out with nothing new from the server and no signal.
  bool Wait(int timeout_ms);

 private:
  X11Wait(void* display, int epoll) : display_(display), epoll_(epoll) {}
  void* display_;  // the Display of SDL's connection
  // Holds the connection, so that a wait need not hand the kernel the socket each time, which is
  // a good part of what an idle tick costs.
  int epoll_;
};

}  // namespace ui
