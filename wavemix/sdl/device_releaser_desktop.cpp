/*
 * Closes the sound device from a background thread that sleeps until the release is due. The
 * thread takes the caller's mutex and gives it up only while waiting, so sounds can be queued
 * meanwhile.
 */
#include <chrono>
#include <condition_variable>
#include <thread>
#include <utility>

#include "wavemix/sdl/device_releaser.h"

namespace wavemix {

struct DeviceReleaser::Impl {
  Impl(std::mutex& lock, DeviceOnDemand& on_demand, std::function<std::int64_t()> now)
      : lock(lock), on_demand(on_demand), now(std::move(now)) {}

  std::mutex& lock;
  DeviceOnDemand& on_demand;
  std::function<std::int64_t()> now;
  std::condition_variable wake;
  bool stopping = false;
  std::thread thread;

  // Sleeps while the device is closed, so it costs no wake-ups when the game is idle.
  void ReleaseWhenDone() {
    std::unique_lock held(lock);
    while (!stopping) {
      const auto due = on_demand.ReleaseDue();
      if (!due) {
        wake.wait(held);
        continue;
      }
      const std::int64_t wait_ms = *due - now();
      if (wait_ms > 0) {
        wake.wait_for(held, std::chrono::milliseconds(wait_ms));
        continue;
      }
      // With samples still queued this only puts the due time off, and the next pass waits again.
      on_demand.Release();
    }
  }
};

DeviceReleaser::DeviceReleaser(std::mutex& lock, DeviceOnDemand& on_demand,
                               std::function<std::int64_t()> now)
    : impl_(std::make_unique<Impl>(lock, on_demand, std::move(now))) {}

DeviceReleaser::~DeviceReleaser() {
  {
    // Set under the lock, or the wake could fall between the loop's check and its wait and be
    // lost.
    std::lock_guard held(impl_->lock);
    impl_->stopping = true;
  }
  impl_->wake.notify_one();
  if (impl_->thread.joinable()) impl_->thread.join();
}

void DeviceReleaser::Replan() {
  // The thread starts once the device has first opened, and stays for later openings.
  if (impl_->on_demand.IsOpen() && !impl_->thread.joinable())
    impl_->thread = std::thread(&Impl::ReleaseWhenDone, impl_.get());
  impl_->wake.notify_one();
}

}  // namespace wavemix
