/*
 * Turns recipe text into a Recipe, one line at a time, and refuses what it cannot accept with a
 * RecipeError. ParseRecipe cuts a line into words and acts on the first; a tone line goes on to
 * ParseTone, which maps each key to a setter. The setters convert text with helpers such as
 * Number, Time and Frequency and, where a limit applies, pass the result through AtLeast or
 * Between. Besides the Recipe being filled, the tempo carries over from line to line, so it must
 * stand above the tones that count in beats.
 */
#include "recipe.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace sounds {

// Equal steps of progress multiply by equal ratios: from 400 to 100 the middle is 400 * 0.25^0.5 =
// 200, not 250. from must not be 0.
double Sweep::At(double progress) const { return from * std::pow(to / from, progress); }

namespace {

constexpr std::string_view kBlanks = " \t\r";

// A comment starts with a '#' that begins a word; the '#' of a sharp such as C#5 does not.
std::string_view WithoutComment(std::string_view line) {
  // In "freq=C#5 # high" the first '#' follows a C and is passed over; the second follows a blank
  // and cuts the line.
  for (auto hash = line.find('#'); hash != std::string_view::npos;
       hash = line.find('#', hash + 1)) {
    if (hash == 0 || kBlanks.find(line[hash - 1]) != std::string_view::npos) {
      return line.substr(0, hash);
    }
  }
  return line;
}

// The words are views into the recipe text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  line = WithoutComment(line);
  std::vector<std::string_view> words;
  for (auto begin = line.find_first_not_of(kBlanks); begin != std::string_view::npos;
       begin = line.find_first_not_of(kBlanks, begin)) {
    // The last word may have no blank after it; npos is then brought back to the line's length.
    const auto end = std::min(line.find_first_of(kBlanks, begin), line.size());
    words.push_back(line.substr(begin, end - begin));
    begin = end;
  }
  return words;
}

double Number(std::string_view text, std::string_view kind = "a number") {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so 12x is caught only by
  // comparing end. It also reads inf and nan, which isfinite keeps out; the range checks below
  // rely on that, as a NaN compares false with both limits.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw RecipeError("not " + std::string(kind) + ": '" + std::string(text) + "'");
  }
  return value;
}

std::string Shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

double AtLeast(double minimum, double value, std::string_view what) {
  if (value < minimum) {
    throw RecipeError(std::string(what) + " must be at least " + Shown(minimum));
  }
  return value;
}

double Between(double low, double high, double value, std::string_view what) {
  if (value < low || value > high) {
    throw RecipeError(std::string(what) + " must lie between " + Shown(low) + " and " +
                      Shown(high));
  }
  return value;
}

// "0.25" or "0.25s" seconds, "40ms" milliseconds, "1.5b" beats of the current tempo.
double Time(std::string_view text, double beat) {
  // Must come before the test for 's': 40ms also ends in s and would leave 40m, which Number
  // rejects.
  if (text.ends_with("ms")) return Number(text.substr(0, text.size() - 2)) / 1000;
  if (text.ends_with('s')) return Number(text.substr(0, text.size() - 1));
  if (text.ends_with('b')) {
    if (beat == 0) throw RecipeError("beats need a tempo line first");
    // At tempo 120 a beat is 0.5 s, so 1.5b gives 0.75 s.
    return Number(text.substr(0, text.size() - 1)) * beat;
  }
  return Number(text);
}

// Hz, or a note name such as A4, C#5 or Bb3 (equal temperament, A4 = 440 Hz).
double Frequency(std::string_view text) {
  // Semitones from the A of the same octave; octave numbers change at C, so C lies 9 below.
  static const std::map<char, int> kSemitoneInOctave = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                        {'G', -2}, {'A', 0},  {'B', 2}};
  const auto letter = text.empty() ? kSemitoneInOctave.end() : kSemitoneInOctave.find(text[0]);
  // An empty text also takes this way and fails in Number.
  if (letter == kSemitoneInOctave.end())
    return AtLeast(1, Number(text, "Hz or a note"), "a frequency");
  int semitone = letter->second;
  std::string_view octave = text.substr(1);
  if (octave.starts_with('#')) ++semitone;
  if (octave.starts_with('b')) --semitone;
  if (octave.starts_with('#') || octave.starts_with('b')) octave.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(octave.data(), octave.data() + octave.size(), number);
  if (octave.empty() || error != std::errc() || end != octave.data() + octave.size()) {
    throw RecipeError("not a note: '" + std::string(text) + "'");
  }
  // C5 is -9 + 12 * (5 - 4) = 3 semitones above A4, about 523.25 Hz; Bb3 is 2 - 1 - 12 = -11,
  // about 233.08 Hz.
  return 440 * std::exp2((semitone + 12 * (number - 4)) / 12.0);
}

// "440" holds one frequency, "C5..G5" glides from the first to the second.
Sweep FrequencySweep(std::string_view text) {
  const auto dots = text.find("..");
  if (dots == std::string_view::npos) {
    const double value = Frequency(text);
    return {value, value};
  }
  return {Frequency(text.substr(0, dots)), Frequency(text.substr(dots + 2))};
}

Wave WaveNamed(std::string_view name) {
  static const std::map<std::string_view, Wave> kWaves = {{"sine", Wave::kSine},
                                                          {"square", Wave::kSquare},
                                                          {"triangle", Wave::kTriangle},
                                                          {"saw", Wave::kSaw},
                                                          {"noise", Wave::kNoise}};
  const auto found = kWaves.find(name);
  if (found == kWaves.end()) throw RecipeError("unknown wave '" + std::string(name) + "'");
  return found->second;
}

Tone ParseTone(const std::vector<std::string_view>& words, double beat) {
  Tone tone;
  using Setter = std::function<void(std::string_view)>;
  // Built anew for each tone, since the setters write to this tone through references.
  const std::map<std::string_view, Setter> setters = {
      {"at", [&](auto v) { tone.start = AtLeast(0, Time(v, beat), "at"); }},
      {"len", [&](auto v) { tone.length = AtLeast(0.001, Time(v, beat), "len"); }},
      {"wave", [&](auto v) { tone.wave = WaveNamed(v); }},
      {"freq", [&](auto v) { tone.pitch = FrequencySweep(v); }},
      {"duty", [&](auto v) { tone.duty = Between(0.05, 0.95, Number(v), "duty"); }},
      {"vibrato", [&](auto v) { tone.vibrato = Between(0, 12, Number(v), "vibrato"); }},
      {"vibrato_rate",
       [&](auto v) { tone.vibrato_rate = Between(0.1, 50, Number(v), "vibrato_rate"); }},
      {"attack", [&](auto v) { tone.attack = Time(v, beat); }},
      {"decay", [&](auto v) { tone.decay = AtLeast(0, Time(v, beat), "decay"); }},
      {"sustain", [&](auto v) { tone.sustain = Between(0, 1, Number(v), "sustain"); }},
      {"release", [&](auto v) { tone.release = Time(v, beat); }},
      {"vol", [&](auto v) { tone.volume = Between(0, 1, Number(v), "vol"); }},
      {"lowpass", [&](auto v) { tone.lowpass = FrequencySweep(v); }},
      {"highpass", [&](auto v) { tone.highpass = FrequencySweep(v); }},
      {"seed",
       [&](auto v) { tone.seed = static_cast<std::uint32_t>(Between(1, 4e9, Number(v), "seed")); }},
  };
  std::set<std::string_view> given;
  for (auto word = words.begin() + 1; word != words.end(); ++word) {
    const auto equals = word->find('=');
    const auto key = word->substr(0, equals);
    const auto setter = setters.find(key);
    // Without an equals sign key is the whole word, so this test has to precede the unknown-key
    // one to give the fitting message.
    if (equals == std::string_view::npos) {
      throw RecipeError("expected key=value, got '" + std::string(*word) + "'");
    }
    if (setter == setters.end()) throw RecipeError("unknown key '" + std::string(key) + "'");
    if (!given.insert(key).second) throw RecipeError(std::string(key) + " given twice");
    setter->second(word->substr(equals + 1));
  }
  if (!given.contains("len") || !given.contains("freq")) {
    throw RecipeError("a tone needs len and freq");
  }
  // A tone that starts or stops on a non-zero sample clicks.
  AtLeast(0.001, tone.attack, "attack");
  AtLeast(0.001, tone.release, "release");
  // With no decay Envelope would drop from 1 to the sustain level within one sample.
  if (tone.sustain < 1 && tone.decay == 0) throw RecipeError("a sustain below 1 needs a decay");
  // Defaults count too: len=10ms alone fails, as 0.002 + 0 + 0.01 exceeds 0.01. The 1e-9 forgives
  // rounding, such as 0.1 + 0.2 coming out just above 0.3.
  if (tone.attack + tone.decay + tone.release > tone.length + 1e-9) {
    throw RecipeError("attack, decay and release are longer than len");
  }
  return tone;
}

}  // namespace

Recipe ParseRecipe(std::string_view text) {
  Recipe recipe;
  double beat = 0;
  int number = 0;
  while (!text.empty()) {
    // Blank and comment lines count too, so the number matches a text editor's.
    ++number;
    const auto end = std::min(text.find('\n'), text.size());
    const auto words = Words(text.substr(0, end));
    // The last line may lack a newline, and removing more than is left would be undefined.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (words.empty()) continue;
    try {
      const auto keyword = words[0];
      const auto single = [&] {
        if (words.size() != 2) throw RecipeError(std::string(keyword) + " takes one value");
        return Number(words[1]);
      };
      if (keyword == "tone") {
        recipe.tones.push_back(ParseTone(words, beat));
      } else if (keyword == "rate") {
        recipe.sample_rate = static_cast<int>(Between(8000, 96000, single(), "rate"));
      } else if (keyword == "peak") {
        recipe.peak = Between(0.05, 0.95, single(), "peak");
      } else if (keyword == "tempo") {
        // Holds for the tones below it, until the next tempo line.
        beat = 60 / Between(20, 400, single(), "tempo");
      } else {
        throw RecipeError("unknown keyword '" + std::string(keyword) + "'");
      }
    } catch (const RecipeError& error) {
      throw RecipeError("line " + std::to_string(number) + ": " + error.what());
    }
  }
  if (recipe.tones.empty()) throw RecipeError("the recipe has no tone");
  return recipe;
}

}  // namespace sounds
