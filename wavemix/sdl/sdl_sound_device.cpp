#include "wavemix/sdl/sdl_sound_device.h"

#include <cstdio>
#include <string>

#include "ui/freed_memory.h"
#include "wavemix/sdl/alsa_configuration.h"
#include "wavemix/wave_mix.h"

namespace wavemix {
namespace {

bool NoSound(bool audio_started) {
  std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
  if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ForgetAlsaConfiguration();
  // The game may stay silent for hours after.
  ui::ReturnFreedMemory();
  return false;
}

}  // namespace

bool SdlSoundDevice::Open() {
  if (device_ != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return NoSound(false);
  SDL_AudioSpec wanted = format_;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) return NoSound(true);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSoundDevice::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // The game may stay silent for hours after.
  ui::ReturnFreedMemory();
}

void SdlSoundDevice::Queue(std::span<const std::uint8_t> samples) {
  // SDL copies the samples into its FIFO, so the wave may be freed right after.
  if (SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())) != 0)
    throw Error(std::string("cannot queue a wave: ") + SDL_GetError());
}

std::uint32_t SdlSoundDevice::QueuedBytes() {
  return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_);
}

}  // namespace wavemix
