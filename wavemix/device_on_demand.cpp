#include "wavemix/device_on_demand.h"

#include <algorithm>

namespace wavemix {

DeviceOnDemand::~DeviceOnDemand() {
  if (open_) device_.Close();
}

void DeviceOnDemand::Play(const Wave& wave) {
  if (mute_ || wave.data.empty()) return;
  if (!open_) {
    open_ = device_.Open();
    mute_ = !open_;
    if (mute_) return;
  }
  device_.Queue(wave.data);
  ends_ms_ = std::max(ends_ms_, device_.NowMs()) + wave.duration_ms;
}

std::optional<std::int64_t> DeviceOnDemand::ReleaseDue() const {
  if (!open_) return std::nullopt;
  return ends_ms_ + kTailMs;
}

void DeviceOnDemand::Release() {
  if (!open_) return;
  const std::int64_t now = device_.NowMs();
  if (now < ends_ms_ + kTailMs) return;
  // The clock and the device disagree: the wave is not done yet, so look again a tail later.
  if (device_.QueuedBytes() > 0) {
    ends_ms_ = now;
    return;
  }
  device_.Close();
  open_ = false;
}

}  // namespace wavemix
