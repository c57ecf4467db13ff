#pragma once

#include <SDL.h>

#include <functional>
#include <thread>

namespace ui {

// Whether a session may end without a word, so that the progress has to be kept after every
// handler: a page is closed or discarded with no time to save.
bool SessionEndsWithoutWarning();

// The system's request that the game end and save: SIGINT, SIGTERM or SIGHUP on Linux, a log-off
// or shut-down on Windows. One per program.
//
// Windows ends the process soon after its window has answered the end of the session, so there
// the game closes before the answer, at once, from inside the message.
class SessionEnd {
 public:
  // Before SDL starts, which would take SIGINT and SIGTERM for itself.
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

  // While it lives, a request also wakes SDL's wait, with an event nobody reads. Made once SDL's
  // events are up, and gone before they are.
  class SdlWake {
   public:
    SdlWake();
    ~SdlWake();
    SdlWake(const SdlWake&) = delete;
    SdlWake& operator=(const SdlWake&) = delete;

   private:
    std::thread thread_;
  };
};

}  // namespace ui
