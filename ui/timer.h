#pragma once

#include <cstdint>
#include <functional>

namespace ui {

class Application;

// Fires OnTimer every Interval ms, only while the message loop is idle or inside a modal box.
class TTimer {
 public:
  explicit TTimer(Application& app);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  int Interval = 1000;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  std::function<void()> OnTimer;
  // Asked after each tick: true when the ticks that follow would change nothing until something
  // happens to the program (an event reaches one of its windows, a handler sleeps, a box closes).
  // The timer then rests, and wakes on its old phase, so that each tick it fires falls where it
  // would have fallen.
  std::function<bool()> MayRest;

 private:
  Application& app_;
  bool enabled_ = false;
  bool resting_ = false;
  std::int64_t due_ms_ = 0;

  friend class Application;
};

}  // namespace ui
