/*
 * Interprets a line-based drawing script and returns the bitmap with the list of files read.
 * RunFile splits each line into words and sends it to the block reader, to itself for a part, or
 * to RunCommand. Colours, keys, stamps, canvas and layers are shared by nested files, so what a
 * part defines stays in force after it, while positions shift by the offset handed down. Drawing
 * lands on the newest layer until that is flattened. Error messages read place_, which therefore
 * has to follow the line being run.
 */
#include "assets/pictures/tool/picture_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "assets/pictures/tool/raster.h"

namespace pictures {
namespace {

constexpr int kDefaultWidth = 100;
constexpr int kDefaultHeight = 150;
// Limits the canvas sides and also, in either direction, the numbers a script may write.
constexpr int kMaxSide = 4096;
// Deep enough for parts using parts; a part using itself stops here.
constexpr int kMaxUseDepth = 8;
constexpr char kTransparentKey = '.';

using Tokens = std::vector<std::string>;

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Tokens Split(const std::string& line) {
  // Without a # the search gives npos and the whole line is kept. Grid rows pass through here too,
  // so # cannot serve as a colour key in them.
  std::istringstream words(line.substr(0, line.find('#')));
  Tokens tokens;
  for (std::string word; words >> word;) tokens.push_back(word);
  return tokens;
}

// A block of key characters, one row a line, kept unresolved so a later colour change recolours it.
struct Stamp {
  std::vector<std::string> rows;
};

// Holds the state of one render. Run resets only the canvas and layers and moves its results out,
// so each picture needs a new runner.
class ScriptRunner {
 public:
  RenderedPicture Run(const std::filesystem::path& source) {
    canvas_ = ui::Bitmap(kDefaultWidth, kDefaultHeight);
    layers_.clear();
    RunFile(source, {0, 0}, 0);
    // Pixels still on a layer have not reached the canvas and would be missing from the result.
    if (!layers_.empty())
      throw std::runtime_error(source.string() + ": a layer is never flattened");
    return {std::move(canvas_), std::move(sources_)};
  }

 private:
  // Points at a path held by the RunFile call in progress, so it must not outlive that call;
  // RunFile puts the outer place back before it returns.
  struct Place {
    const std::filesystem::path* file;
    std::size_t line;
  };

  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error(place_.file->string() + ":" + std::to_string(place_.line) + ": " +
                             why);
  }

  void RunFile(const std::filesystem::path& file, Vec offset, int depth) {
    // The picture itself is depth 0, so parts may nest eight deep and the ninth fails. Tested
    // before place_ changes, so the message names the use line that went too far.
    if (depth > kMaxUseDepth) Fail("parts use each other too deeply");
    // Normalised so that two spellings of one file, such as a/../b and b, are listed once.
    const auto used = std::filesystem::absolute(file).lexically_normal();
    if (std::find(sources_.begin(), sources_.end(), used) == sources_.end())
      sources_.push_back(used);
    const std::vector<std::string> lines = ReadLines(file);
    const Place outer = place_;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      place_ = {&file, i + 1};
      const Tokens tokens = Split(lines[i]);
      if (tokens.empty()) continue;
      if (tokens[0] == "grid" || tokens[0] == "stamp") {
        Stamp block = ReadBlock(lines, i);
        // ReadBlock has moved i to the "end" line, so mistakes found while drawing are reported
        // there. Mistakes inside ReadBlock are reported at the line that opens the block.
        place_ = {&file, i + 1};
        RunBlockCommand(tokens, std::move(block), offset);
      } else if (tokens[0] == "use") {
        Expect(tokens, 2, 4);
        const Vec shift = tokens.size() == 4 ? Vec{Number(tokens[2]), Number(tokens[3])} : Vec{};
        // A part is looked up beside the file that uses it, not in the working directory.
        const std::filesystem::path part = file.parent_path() / tokens[1];
        if (!std::filesystem::is_regular_file(part)) Fail("no part " + part.string());
        // Offsets add up: a part used at 10 5 that uses another at 3 2 draws that one from 13 7.
        RunFile(part, {offset.x + shift.x, offset.y + shift.y}, depth + 1);
        place_ = {&file, i + 1};
      } else {
        RunCommand(tokens, offset, depth);
      }
    }
    place_ = outer;
  }

  // Reads the rows after a grid or stamp line up to its "end", leaving i on that "end".
  Stamp ReadBlock(const std::vector<std::string>& lines, std::size_t& i) {
    Stamp block;
    for (++i; i < lines.size(); ++i) {
      const Tokens row = Split(lines[i]);
      // Blank and comment lines add no row; an empty row has to be written with dots.
      if (row.empty()) continue;
      // The word "end" closes the block even if e, n and d are all colour keys.
      if (row.size() == 1 && row[0] == "end") return block;
      if (row.size() != 1) Fail("a grid row is one word of colour keys");
      block.rows.push_back(row[0]);
    }
    Fail("a grid or stamp without its end");
  }

  void RunBlockCommand(const Tokens& t, Stamp block, Vec offset) {
    if (t[0] == "stamp") {
      Expect(t, 2, 2);
      // A stamp defined again under the same name replaces the old one for later put lines.
      stamps_[t[1]] = std::move(block);
      return;
    }
    Expect(t, 3, 5);
    Put(block, t, 1, offset);
  }

  void RunCommand(const Tokens& t, Vec offset, int depth) {
    const std::string& op = t[0];
    if (op == "size") {
      Expect(t, 3, 3);
      if (depth != 0 || drawn_) Fail("size comes first, in the picture itself");
      const int w = Integer(t[1]), h = Integer(t[2]);
      if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) Fail("size out of range");
      // The new bitmap discards the old canvas, which is why a command that sets drawn_ bars a
      // later size.
      canvas_ = ui::Bitmap(w, h);
      return;
    }
    // Returns before drawn_ is set, so colours may be defined ahead of the size line.
    if (op == "colour") return DefineColour(t);
    drawn_ = true;
    // Reads a position, which moves with the part's offset; pair below reads a size or radius,
    // which must not.
    const auto at = [&](std::size_t i) {
      return Vec{Number(t[i]) + offset.x, Number(t[i + 1]) + offset.y};
    };
    const auto pair = [&](std::size_t i) { return Vec{Number(t[i]), Number(t[i + 1])}; };
    if (op == "fill") {
      Expect(t, 2, 2);
      FillRect(Top(), {0, 0}, {1.0 * canvas_.width, 1.0 * canvas_.height}, Colour(t[1]));
    } else if (op == "rect") {
      Expect(t, 6, 6);
      FillRect(Top(), at(2), pair(4), Colour(t[1]));
    } else if (op == "ellipse") {
      Expect(t, 6, 6);
      FillEllipse(Top(), at(2), pair(4), Colour(t[1]));
    } else if (op == "circle") {
      Expect(t, 5, 5);
      FillEllipse(Top(), at(2), {Number(t[4]), Number(t[4])}, Colour(t[1]));
    } else if (op == "ring") {
      Expect(t, 7, 7);
      FillRing(Top(), at(2), pair(4), Number(t[6]), Colour(t[1]));
    } else if (op == "poly") {
      // The command word, the colour and three x y pairs make 8 words, and each further point adds
      // two, so the count is even.
      if (t.size() < 8 || t.size() % 2 != 0) Fail("poly wants a colour and three or more points");
      std::vector<Vec> points;
      for (std::size_t i = 2; i < t.size(); i += 2) points.push_back(at(i));
      FillPolygon(Top(), points, Colour(t[1]));
    } else if (op == "line") {
      Expect(t, 6, 7);
      DrawLine(Top(), at(2), at(4), t.size() == 7 ? Number(t[6]) : 1.0, Colour(t[1]));
    } else if (op == "dot") {
      if (t.size() < 4 || t.size() % 2 != 0) Fail("dot wants a colour and points");
      for (std::size_t i = 2; i < t.size(); i += 2) {
        const Vec p = at(i);
        // Floor, not a plain cast, sends -0.5 to pixel -1, off the canvas, where a cast would draw
        // it at 0.
        SetPixel(Top(), static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)),
                 Colour(t[1]));
      }
    } else if (op == "gradient") {
      Expect(t, 7, 8);
      // Without a band count the 0 asks FillGradient for a smooth blend.
      FillGradient(Top(), at(3), pair(5), Colour(t[1]), Colour(t[2]),
                   t.size() == 8 ? Integer(t[7]) : 0);
    } else if (op == "glow") {
      Expect(t, 8, 8);
      const int rings = Integer(t[7]);
      if (rings < 1) Fail("a glow has one ring or more");
      Glow(Top(), at(2), pair(4), Colour(t[1]), Number(t[6]), rings);
    } else if (op == "put") {
      Expect(t, 4, 6);
      const auto found = stamps_.find(t[1]);
      if (found == stamps_.end()) Fail("no stamp called " + t[1]);
      Put(found->second, t, 2, offset);
    } else if (op == "layer") {
      Expect(t, 1, 1);
      // A layer matches the canvas in size, which Composite relies on. The size cannot change
      // afterwards, because drawn_ is already set.
      layers_.emplace_back(canvas_.width, canvas_.height, kClear);
    } else if (op == "flatten") {
      Expect(t, 1, 2);
      if (layers_.empty()) Fail("flatten without a layer");
      const std::optional<ui::Pixel> outline =
          t.size() == 2 ? std::optional(Colour(t[1])) : std::nullopt;
      // Taken off the stack first, so that Top() below means the surface underneath, be it another
      // layer or the canvas.
      ui::Bitmap layer = std::move(layers_.back());
      layers_.pop_back();
      Composite(Top(), layer, outline);
    } else if (op == "mirror") {
      Expect(t, 2, 2);
      // The axis is an x position, so it takes the part's horizontal offset.
      MirrorLeftToRight(Top(), Number(t[1]) + offset.x);
    } else {
      Fail("unknown command " + op);
    }
  }

  // colour NAME KEY RRGGBB | =OTHER | mix A B T | clear; clear rubs out pixels of a layer.
  void DefineColour(const Tokens& t) {
    Expect(t, 4, 7);
    if (t[2].size() != 1 || t[2][0] == kTransparentKey)
      Fail("a colour key is one character, not .");
    ui::Pixel value = 0;
    if (t[3] == "mix") {
      Expect(t, 7, 7);
      value = Mix(Colour(t[4]), Colour(t[5]), Number(t[6]));
    } else if (t[3] == "clear") {
      Expect(t, 4, 4);
      value = kClear;
    } else if (t[3][0] == '=') {
      Expect(t, 4, 4);
      // Copies the value as it stands now; changing the other colour later does not alter this
      // one.
      value = Colour(t[3].substr(1));
    } else {
      Expect(t, 4, 4);
      value = Hex(t[3]);
    }
    colours_[t[1]] = value;
    // A key leads to a name, not a value. If b stands for bark and a later line redefines bark
    // with key c, both b and c then draw the new colour.
    keys_[t[2][0]] = t[1];
  }

  // Draws a block of keys at token[first], token[first + 1], then an optional scale and "flip".
  void Put(const Stamp& block, const Tokens& t, std::size_t first, Vec offset) {
    const int x0 = static_cast<int>(std::floor(Number(t[first]) + offset.x));
    const int y0 = static_cast<int>(std::floor(Number(t[first + 1]) + offset.y));
    int scale = 1;
    bool flip = false;
    // The scale and "flip" may come in either order.
    for (std::size_t i = first + 2; i < t.size(); ++i) {
      if (t[i] == "flip") {
        flip = true;
      } else {
        scale = Integer(t[i]);
        if (scale < 1 || scale > 16) Fail("scale out of range");
      }
    }
    // Rows may differ in length. Flipping turns them about the longest: with a width of 5, column
    // 0 moves to column 4 even in a row of two keys.
    std::size_t width = 0;
    for (const std::string& row : block.rows) width = std::max(width, row.size());
    for (std::size_t r = 0; r < block.rows.size(); ++r) {
      const std::string& row = block.rows[r];
      for (std::size_t c = 0; c < row.size(); ++c) {
        // A dot leaves the pixel below as it was, whereas a key whose colour is clear overwrites
        // it.
        if (row[c] == kTransparentKey) continue;
        const ui::Pixel colour = KeyColour(row[c]);
        const int x = x0 + static_cast<int>(flip ? width - 1 - c : c) * scale;
        const int y = y0 + static_cast<int>(r) * scale;
        FillRect(Top(), {1.0 * x, 1.0 * y}, {1.0 * scale, 1.0 * scale}, colour);
      }
    }
  }

  // Adding or removing a layer can invalidate the reference, so fetch it anew for each drawing
  // call.
  ui::Bitmap& Top() { return layers_.empty() ? canvas_ : layers_.back(); }

  // Has to run before t is indexed. The limits count the command word and the message does not:
  // limits of 3 and 5 read "wants 2 to 4 arguments".
  void Expect(const Tokens& t, std::size_t least, std::size_t most) const {
    if (t.size() < least || t.size() > most) {
      Fail(t[0] + " wants " + std::to_string(least - 1) +
           (most == least ? "" : " to " + std::to_string(most - 1)) + " arguments");
    }
  }

  ui::Pixel Colour(const std::string& name) const {
    const auto found = colours_.find(name);
    if (found == colours_.end()) Fail("no colour called " + name);
    return found->second;
  }

  ui::Pixel KeyColour(char key) const {
    const auto found = keys_.find(key);
    if (found == keys_.end()) Fail(std::string("no colour has the key ") + key);
    return Colour(found->second);
  }

  // The whole word has to be consumed, so "3px" fails instead of reading as 3. std::from_chars
  // ignores the locale, so the decimal sign is a point on any machine.
  double Number(const std::string& word) const {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) Fail("not a number: " + word);
    if (value < -kMaxSide || value > kMaxSide) Fail("number out of range: " + word);
    return value;
  }

  // Goes through Number, so it shares its range check; "3.0" passes and "3.5" fails.
  int Integer(const std::string& word) const {
    const double value = Number(word);
    if (value != static_cast<int>(value)) Fail("not a whole number: " + word);
    return static_cast<int>(value);
  }

  ui::Pixel Hex(const std::string& word) const {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
    if (word.size() != 6 || error != std::errc() || end != word.data() + word.size()) {
      Fail("a colour is six hex digits RRGGBB: " + word);
    }
    // Six digits fill the low 24 bits, and the top byte is set to full alpha so that layers treat
    // the pixel as opaque.
    return 0xFF000000u | value;
  }

  ui::Bitmap canvas_;
  // Used as a stack, with the newest layer at the back.
  std::vector<ui::Bitmap> layers_;
  std::map<std::string, ui::Pixel> colours_;
  std::map<char, std::string> keys_;
  std::map<std::string, Stamp> stamps_;
  // In order of first use, with the picture's own source first.
  std::vector<std::filesystem::path> sources_;
  bool drawn_ = false;
  Place place_{nullptr, 0};
};

}  // namespace

// A new runner for each call keeps colours and stamps from leaking between pictures.
RenderedPicture RenderPicture(const std::filesystem::path& source) {
  return ScriptRunner().Run(source);
}

}  // namespace pictures
