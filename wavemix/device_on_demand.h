#pragma once

#include <cstdint>
#include <optional>

#include "wavemix/sound_device.h"
#include "wavemix/wave_mix.h"

namespace wavemix {

// Holds the device only while there is sound: a device left open streams silence and keeps a sound
// server awake. A wave opens it at once and is queued at once, so a sound after a silence starts on
// time; once the queue has run dry and the last wave has had time to end, it may be released.
// Where the device cannot be opened the output stays mute for the rest of the run, instead of
// searching for a device again at every sound.
class DeviceOnDemand {
 public:
  // How long after the last wave's end the device is kept, for what the hardware still holds.
  static constexpr int kTailMs = 250;

  explicit DeviceOnDemand(SoundDevice& device) : device_(device) {}
  ~DeviceOnDemand();
  DeviceOnDemand(const DeviceOnDemand&) = delete;
  DeviceOnDemand& operator=(const DeviceOnDemand&) = delete;

  // Throws Error when the open device refuses the samples.
  void Play(const Wave& wave);
  // When Release should look again; nothing while the device is closed.
  std::optional<std::int64_t> ReleaseDue() const;
  // Closes the device once it has nothing left to play.
  void Release();

  bool IsOpen() const { return open_; }
  bool Mute() const { return mute_; }

 private:
  SoundDevice& device_;
  bool open_ = false;
  bool mute_ = false;
  std::int64_t ends_ms_ = 0;  // when the last queued wave ends, on the device's clock
};

}  // namespace wavemix
