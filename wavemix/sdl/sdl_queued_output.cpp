#include "wavemix/sdl/sdl_queued_output.h"

#include <iostream>
#include <string>

#include "wavemix/sdl/sdl_wave_decoder.h"

namespace wavemix {

SdlQueuedOutput::SdlQueuedOutput() : format_(PreferredAudioFormat()) {
  // A machine without sound must still run the game, so failing here only mutes it.
  audio_initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (audio_initialised_) {
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &format_, &obtained, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (device_ != 0) format_ = obtained;
  }
  if (device_ == 0) {
    std::cerr << "No sound: " << SDL_GetError() << '\n';
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlQueuedOutput::~SdlQueuedOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audio_initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const Wave> SdlQueuedOutput::Decode(const std::filesystem::path& path) {
  return DecodeWithSdl(path, format_);
}

void SdlQueuedOutput::Enqueue(int /*channel*/, std::shared_ptr<const Wave> wave) {
  // SDL copies the samples into its FIFO, so the wave may be freed right after.
  if (device_ == 0 || wave->data.empty()) return;
  if (SDL_QueueAudio(device_, wave->data.data(), static_cast<Uint32>(wave->data.size())) != 0) {
    throw Error("cannot queue wave " + wave->source.string() + ": " + SDL_GetError());
  }
}

Uint32 SdlQueuedOutput::QueuedBytes() const {
  return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_);
}

}  // namespace wavemix
