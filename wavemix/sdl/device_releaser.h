#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "wavemix/device_on_demand.h"

namespace wavemix {

// Closes the device once the sound queued on it is over, since a paused SDL device still streams
// silence. On the desktop a thread of its own does it, asleep while the device is closed; the web
// has no threads, and there a timeout of the page's does.
class DeviceReleaser {
 public:
  // The lock guards the device; now is the device's clock.
  DeviceReleaser(std::mutex& lock, DeviceOnDemand& on_demand, std::function<std::int64_t()> now);
  ~DeviceReleaser();
  DeviceReleaser(const DeviceReleaser&) = delete;
  DeviceReleaser& operator=(const DeviceReleaser&) = delete;

  // With the lock held, once a wave has been played: the release is due at another time now.
  void Replan();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wavemix
