/*
 * Generates the game's random numbers: Next steps a 64-bit state and scrambles it, and Random
 * reduces the result to a range.
 */
#include "state/random.h"

#include <chrono>

namespace game {

void SeededRandom::Randomize() {
  state_ = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::uint64_t SeededRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::int32_t SeededRandom::Random(std::int32_t n) {
  // Returns without advancing the state, and keeps zero out of the modulo below.
  if (n <= 0) return 0;
  auto bound = static_cast<std::uint64_t>(n);
  // Reject the top sliver that would make low values more likely.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t x;
  // The limit is a multiple of bound, so each remainder is equally likely. For 10 it ends in 610,
  // and the six values from there up are redrawn.
  do x = Next();
  while (x >= limit);
  return static_cast<std::int32_t>(x % bound);
}

}  // namespace game
