#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace sounds {

enum class Wave { kSine, kSquare, kTriangle, kSaw, kNoise };

// A value that glides exponentially from `from` at the start of a tone to `to` at its end.
struct Sweep {
  double from = 0;
  double to = 0;
  double At(double progress) const;
};

// One tone of a sound; times in seconds, frequencies in Hz.
struct Tone {
  double start = 0;
  double length = 0;
  Wave wave = Wave::kSine;
  Sweep pitch;  // for noise: how often a new random level is drawn
  double duty = 0.5;
  double vibrato = 0;  // semitones either way
  double vibrato_rate = 6;
  double attack = 0.002;
  double decay = 0;
  double sustain = 1;
  double release = 0.01;
  double volume = 1;
  std::optional<Sweep> lowpass;
  std::optional<Sweep> highpass;
  std::uint32_t seed = 1;
};

struct Recipe {
  int sample_rate = 22050;
  double peak = 0.7;  // the loudest sample, as a share of full scale
  std::vector<Tone> tones;
};

class RecipeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws RecipeError naming the line at fault.
Recipe ParseRecipe(std::string_view text);

}  // namespace sounds
