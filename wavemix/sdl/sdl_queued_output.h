#pragma once

#include <SDL.h>

#include <mutex>

#include "wavemix/device_on_demand.h"
#include "wavemix/sdl/device_releaser.h"
#include "wavemix/sdl/sdl_sound_device.h"
#include "wavemix/wave_mix.h"

namespace wavemix {

// Plays through the FIFO of an SDL device opened without a callback, which SDL's own thread drains
// while the game sleeps. The device is opened by the first wave after a silence and closed by a
// releaser of ours once the sound is over (a paused SDL device still streams silence). Where no
// device can be opened it still decodes, but stays silent.
// Every channel appends to the one FIFO: the game plays only channel 0, so a wave on another
// channel waits behind it instead of being mixed in.
class SdlQueuedOutput : public AudioOutput {
 public:
  SdlQueuedOutput();
  ~SdlQueuedOutput() override;
  SdlQueuedOutput(const SdlQueuedOutput&) = delete;
  SdlQueuedOutput& operator=(const SdlQueuedOutput&) = delete;

  std::shared_ptr<const Wave> Decode(const std::filesystem::path& path) override;
  void Enqueue(int channel, std::shared_ptr<const Wave> wave) override;

  const SDL_AudioSpec& Format() const { return format_; }
  bool DeviceOpen();
  bool Mute();
  // Bytes not yet handed to the device; the last of them may still be playing when this is 0.
  Uint32 QueuedBytes();

 private:
  SDL_AudioSpec format_;
  SdlSoundDevice device_;
  DeviceOnDemand on_demand_;
  std::mutex mutex_;
  DeviceReleaser releaser_;
};

}  // namespace wavemix
