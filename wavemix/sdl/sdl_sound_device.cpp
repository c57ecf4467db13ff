#include "wavemix/sdl/sdl_sound_device.h"

#include <dlfcn.h>
#include <malloc.h>

#include <cstdio>
#include <string>

#include "wavemix/wave_mix.h"

namespace wavemix {
namespace {

// What SDL's audio drivers and a sound server's client library freed on the way goes back to the
// system: the game may stay silent for hours after.
void ReturnFreedMemory() { malloc_trim(0); }

// A function of ALSA's public interface, from the library SDL was linked with; null without one.
template <class Function>
Function AlsaFunction(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

// SDL's ALSA driver leaves the library's parsed configuration behind, over a hundred kilobytes in
// thousands of pieces, and the game tries no device again. Should it, ALSA reads the files anew.
void ForgetAlsaConfiguration() {
  if (const auto free_global = AlsaFunction<int (*)()>("snd_config_update_free_global"))
    free_global();
}

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints each step of its failed configuration on standard error; the
// one line of NoSound says what the player needs to know.
void SilenceAlsaMessages() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (const auto set_handler = AlsaFunction<int (*)(Handler)>("snd_lib_error_set_handler"))
    set_handler(IgnoreAlsaMessage);
}

bool NoSound(bool audio_started) {
  std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
  if (audio_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ForgetAlsaConfiguration();
  ReturnFreedMemory();
  return false;
}

}  // namespace

bool SdlSoundDevice::Open() {
  if (device_ != 0) return true;
  SilenceAlsaMessages();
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
  ReturnFreedMemory();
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
