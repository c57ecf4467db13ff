#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace wavemix {

// Rounded up, so that a wave queued behind another never starts before the first has ended.
inline int WaveDurationMs(std::uint64_t bytes, std::uint64_t bytes_per_second) {
  const std::uint64_t ms = (bytes * 1000 + bytes_per_second - 1) / bytes_per_second;
  return static_cast<int>(std::min<std::uint64_t>(ms, INT_MAX));
}

}  // namespace wavemix
