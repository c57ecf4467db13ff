#pragma once

#include <SDL.h>

#include <functional>

namespace ui {

// The system's request that the game end and save: a hang-up on Linux (SDL itself makes quits of
// SIGINT and SIGTERM), a log-off or shut-down on Windows. One per program.
//
// Windows ends the process soon after its window has answered the end of the session, so there
// the game closes before the answer, at once, from inside the message.
class SessionEnd {
 public:
  SessionEnd();
  ~SessionEnd();
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  // The main window, whose messages bring the request on Windows, and what closes the game then.
  void Watch(SDL_Window* main_window, std::function<void()> close_now);
  // Whether a request has come that was not taken yet.
  bool Pending() const;
  // Takes the request: true once for each that came.
  bool Take();
};

}  // namespace ui
