/*
 * Closes the sound device from a page timeout, with at most one pending. Replan and the timeout's
 * own callback both go through SetTimeout, which replaces the pending one by one for the current
 * release time.
 */
#include <emscripten/eventloop.h>

#include <algorithm>
#include <utility>

#include "wavemix/sdl/device_releaser.h"

namespace wavemix {

struct DeviceReleaser::Impl {
  Impl(std::mutex& lock, DeviceOnDemand& on_demand, std::function<std::int64_t()> now)
      : lock(lock), on_demand(on_demand), now(std::move(now)) {}

  std::mutex& lock;
  DeviceOnDemand& on_demand;
  std::function<std::int64_t()> now;
  // The page's timeout that is due next, if one is set.
  long timeout = 0;

  void SetTimeout() {
    if (timeout != 0) emscripten_clear_timeout(timeout);
    timeout = 0;
    const auto due = on_demand.ReleaseDue();
    if (!due) return;
    timeout = emscripten_set_timeout(
        &Impl::Due, static_cast<double>(std::max<std::int64_t>(0, *due - now())), this);
  }

  static void Due(void* self) {
    auto& impl = *static_cast<Impl*>(self);
    std::lock_guard held(impl.lock);
    // This timeout has fired, so SetTimeout has nothing to clear.
    impl.timeout = 0;
    const auto due = impl.on_demand.ReleaseDue();
    if (due && *due <= impl.now()) impl.on_demand.Release();
    // Release may have put the time off because samples are still queued; this sets the next look.
    impl.SetTimeout();
  }
};

DeviceReleaser::DeviceReleaser(std::mutex& lock, DeviceOnDemand& on_demand,
                               std::function<std::int64_t()> now)
    : impl_(std::make_unique<Impl>(lock, on_demand, std::move(now))) {}

DeviceReleaser::~DeviceReleaser() {
  // A timeout left set would call Due on a destroyed Impl.
  if (impl_->timeout != 0) emscripten_clear_timeout(impl_->timeout);
}

void DeviceReleaser::Replan() { impl_->SetTimeout(); }

}  // namespace wavemix
