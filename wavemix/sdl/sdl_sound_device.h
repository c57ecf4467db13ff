#pragma once

#include <SDL.h>

#include "wavemix/sound_device.h"

namespace wavemix {

// The default SDL audio device, with SDL's audio started only while it is open: a closed device
// leaves no SDL thread behind (the ALSA driver's hot-plug thread wakes ten times a second).
class SdlSoundDevice : public SoundDevice {
 public:
  // The device plays this format whatever the hardware's, so that waves decoded to it once stay
  // valid from one opening to the next.
  explicit SdlSoundDevice(const SDL_AudioSpec& format) : format_(format) {}
  ~SdlSoundDevice() override { Close(); }
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  bool Open() override;
  void Close() override;
  void Queue(std::span<const std::uint8_t> samples) override;
  std::uint32_t QueuedBytes() override;
  std::int64_t NowMs() override { return static_cast<std::int64_t>(SDL_GetTicks64()); }

 private:
  SDL_AudioSpec format_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace wavemix
