#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <utility>

#include "state/random.h"

namespace test_support {

// Hands out scripted draws and checks that each is asked for with the expected n.
class ScriptedRandom : public game::RandomSource {
 public:
  void Expect(std::int32_t n, std::int32_t value) { draws_.emplace_back(n, value); }
  bool Exhausted() const { return draws_.empty(); }
  // Once the script has run out, draws come from this source instead of failing.
  void FallBackTo(game::RandomSource* source) { fallback_ = source; }

  std::int32_t Random(std::int32_t n) override {
    if (draws_.empty() && fallback_) return fallback_->Random(n);
    if (draws_.empty()) {
      ADD_FAILURE() << "unscripted Random(" << n << ")";
      return 0;
    }
    auto [expected, value] = draws_.front();
    draws_.pop_front();
    EXPECT_EQ(n, expected) << "Random asked for the wrong n";
    return value;
  }

 private:
  std::deque<std::pair<std::int32_t, std::int32_t>> draws_;
  game::RandomSource* fallback_ = nullptr;
};

}  // namespace test_support
