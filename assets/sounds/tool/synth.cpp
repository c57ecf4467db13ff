/*
 * Renders a Recipe to 16-bit samples in two passes. Render sizes one buffer to the latest end of a
 * tone and lets AddTone sum each tone into it; then it scales the whole mix so that the loudest
 * sample meets the recipe's peak. Volumes therefore only weigh tones against each other. Within
 * AddTone a sample goes from Oscillate through the optional filters to Envelope, and the phase,
 * filter and noise state last for one tone.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sounds {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// xorshift32: the same noise on every machine and every build.
class Noise {
 public:
  // The seed must not be 0, a state that the shifts and xors never leave; recipes allow 1 and up.
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1;
  }

 private:
  std::uint32_t state_;
};

class OnePoleLowpass {
 public:
  double Filter(double input, double cutoff, int sample_rate) {
    // The share of the gap closed per sample: cutoff 1000 at rate 22050 gives 1 - exp(-0.285),
    // about 0.25. It stays below 1 for a positive cutoff, so the output does not overshoot.
    state_ += (1 - std::exp(-kTwoPi * cutoff / sample_rate)) * (input - state_);
    return state_;
  }

 private:
  double state_ = 0;
};

// Smooths the jump of a naive square or saw so that high notes do not alias into buzz.
double PolyBlep(double phase, double step) {
  // Climbs from -1 right at the jump to 0 one step later; the branch below climbs from 0 towards 1
  // just before the jump.
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// Every wave swings around zero, so a mix carries no DC offset.
double Oscillate(const Tone& tone, double phase, double step, double noise) {
  switch (tone.wave) {
    case Wave::kSine:
      return std::sin(kTwoPi * phase);
    case Wave::kSquare: {
      const double naive = phase < tone.duty ? 1 : -1;
      // Phase counted from the falling edge at duty, which needs its own smoothing.
      const double falling = std::fmod(phase + 1 - tone.duty, 1.0);
      // The last term removes the mean: duty 0.25 averages -0.5, so the levels become 1.5 and
      // -0.5.
      return naive + PolyBlep(phase, step) - PolyBlep(falling, step) - (2 * tone.duty - 1);
    }
    case Wave::kTriangle:
      return 1 - 4 * std::abs(std::fmod(phase + 0.25, 1.0) - 0.5);
    case Wave::kSaw:
      return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::kNoise:
      return noise;
  }
  return 0;
}

// Linear attack; decay and release ease out, reaching zero with a flat slope.
double Envelope(const Tone& tone, double time) {
  const auto ease = [](double rest) { return rest * rest; };
  if (time < tone.attack) return time / tone.attack;
  const double release_start = tone.length - tone.release;
  if (time >= release_start) return tone.sustain * ease((tone.length - time) / tone.release);
  const double decayed = time - tone.attack;
  if (decayed < tone.decay) {
    return tone.sustain + (1 - tone.sustain) * ease(1 - decayed / tone.decay);
  }
  return tone.sustain;
}

std::size_t FirstSample(const Tone& tone, int sample_rate) {
  return static_cast<std::size_t>(std::lround(tone.start * sample_rate));
}

std::size_t SampleCount(const Tone& tone, int sample_rate) {
  return static_cast<std::size_t>(std::lround(tone.length * sample_rate));
}

void AddTone(const Tone& tone, int sample_rate, std::vector<double>& mix) {
  Noise noise(tone.seed);
  OnePoleLowpass lowpass;
  OnePoleLowpass below_highpass;
  double phase = 0;
  double held_noise = noise.Next();
  const std::size_t first = FirstSample(tone, sample_rate);
  const std::size_t count = SampleCount(tone, sample_rate);
  for (std::size_t i = 0; i < count; ++i) {
    const double time = static_cast<double>(i) / sample_rate;
    const double progress = time / tone.length;
    const double wobble = tone.vibrato * std::sin(kTwoPi * tone.vibrato_rate * time);
    const double frequency = tone.pitch.At(progress) * std::exp2(wobble / 12);
    // At most half a cycle per sample, the highest pitch a sample rate can carry; noise may draw a
    // new level for every sample. Either cap keeps phase below 1 after one subtraction.
    const double step = std::min(frequency / sample_rate, tone.wave == Wave::kNoise ? 1.0 : 0.5);
    double sample = Oscillate(tone, phase, step, held_noise);
    phase += step;
    if (phase >= 1) {
      phase -= 1;
      held_noise = noise.Next();
    }
    if (tone.lowpass) sample = lowpass.Filter(sample, tone.lowpass->At(progress), sample_rate);
    if (tone.highpass) {
      // Taking away what a lowpass lets through leaves the highs.
      sample -= below_highpass.Filter(sample, tone.highpass->At(progress), sample_rate);
    }
    mix[first + i] += sample * Envelope(tone, time) * tone.volume;
  }
}

}  // namespace

std::vector<std::int16_t> Render(const Recipe& recipe) {
  std::size_t length = 0;
  for (const Tone& tone : recipe.tones) {
    // Uses the same rounded start and count as AddTone, so its writes stay inside mix.
    length = std::max(
        length, FirstSample(tone, recipe.sample_rate) + SampleCount(tone, recipe.sample_rate));
  }
  std::vector<double> mix(length);
  for (const Tone& tone : recipe.tones) AddTone(tone, recipe.sample_rate, mix);

  double loudest = 0;
  for (double sample : mix) loudest = std::max(loudest, std::abs(sample));
  if (loudest == 0) throw RecipeError("the recipe renders silence");
  std::vector<std::int16_t> samples;
  samples.reserve(mix.size());
  for (double sample : mix) {
    samples.push_back(
        static_cast<std::int16_t>(std::lround(sample / loudest * recipe.peak * 32767)));
  }
  return samples;
}

}  // namespace sounds
