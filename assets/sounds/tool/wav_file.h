#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace sounds {

// The bytes of a RIFF wave file: 16-bit PCM, mono.
std::string EncodeWav(int sample_rate, std::span<const std::int16_t> samples);

}  // namespace sounds
