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

 private:
  Application& app_;
  bool enabled_ = false;
  std::int64_t due_ms_ = 0;

  friend class Application;
};

}  // namespace ui
