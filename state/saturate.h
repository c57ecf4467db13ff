#pragma once

#include <cstdint>
#include <limits>

namespace game {

// Game arithmetic is done wide and kept at the 32-bit limits instead of wrapping.
constexpr std::int32_t Saturate(std::int64_t value) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value < lo ? lo : value > hi ? hi : value);
}

// a + b, kept at the 32-bit limits; b may be any product of two 32-bit values.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
  return Saturate(static_cast<std::int64_t>(a) + b);
}

// A stone count that would pass 255 stays 255.
constexpr void AddStone(std::uint8_t& count) {
  if (count < 255) ++count;
}

}  // namespace game
