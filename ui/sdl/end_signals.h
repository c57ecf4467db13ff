#pragma once

#include <SDL.h>

#include <csignal>
#include <thread>

namespace ui {

// SIGINT, SIGTERM and SIGHUP ask the game to close. Like SDL, it leaves alone a signal someone
// else handles or ignores (nohup). SDL's own handlers end its wait only when the signal lands on
// the waiting thread; these wake it from whichever thread takes the signal.
class EndSignals {
 public:
  // Before SDL starts, which would take SIGINT and SIGTERM for itself.
  EndSignals();
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  // True once for each time the game was told to end.
  bool Take();

  // While it lives, a signal also wakes SDL's wait, with an event nobody reads. Made once SDL's
  // events are up, and gone before they are.
  class SdlWake {
   public:
    explicit SdlWake(EndSignals& signals);
    ~SdlWake();
    SdlWake(const SdlWake&) = delete;
    SdlWake& operator=(const SdlWake&) = delete;

   private:
    EndSignals& signals_;
    std::thread thread_;
  };

 private:
  struct Installed {
    int signal;
    struct sigaction previous;
  };
  Installed installed_[3]{};
  int count_ = 0;
  int pipe_[2] = {-1, -1};
};

}  // namespace ui
