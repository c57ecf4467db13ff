#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "wavemix/wave_mix.h"

namespace wavemix {

// What we ask the device for; outputs without a device decode to it as well.
SDL_AudioSpec PreferredAudioFormat();

// Loads any wave SDL reads, found by its RIFF header whatever the file is called, and converts it
// to the target format. Needs no audio device. Throws Error when the file cannot be decoded.
std::shared_ptr<const Wave> DecodeWithSdl(const std::filesystem::path& path,
                                          const SDL_AudioSpec& target);

}  // namespace wavemix
