#pragma once

#include <memory>

#include "wavemix/wave_mix.h"

namespace wavemix {

// The game's sound output through SDL audio. Never null: without a usable device it plays silently.
std::unique_ptr<AudioOutput> OpenSdlAudio();

}  // namespace wavemix
