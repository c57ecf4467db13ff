#pragma once

#include <SDL.h>

#include "wavemix/wave_mix.h"

namespace wavemix {

// Plays through the FIFO of an SDL device opened without a callback, which SDL's own thread drains
// while the game sleeps. Where no driver or device is available it still decodes, but stays silent.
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

  bool Audible() const { return device_ != 0; }
  // Bytes not yet handed to the device; the last of them may still be playing when this is 0.
  Uint32 QueuedBytes() const;
  const SDL_AudioSpec& Format() const { return format_; }

 private:
  bool audio_initialised_ = false;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec format_;
};

}  // namespace wavemix
