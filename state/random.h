#pragma once

#include <cstdint>

namespace game {

// Random(n): a uniform integer from 0 to n - 1.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual std::int32_t Random(std::int32_t n) = 0;
  // Seeds the source from the clock, once a run; a scripted source ignores it.
  virtual void Randomize() {}
};

// The game's own generator: SplitMix64, with unbiased bounded draws.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(std::uint64_t seed) : state_(seed) {}
  std::int32_t Random(std::int32_t n) override;
  void Randomize() override;

 private:
  std::uint64_t Next();
  std::uint64_t state_;
};

}  // namespace game
