/*
 * Fits text to a pixel width, either by wrapping it into lines or by cutting one line short with
 * an ellipsis. LayoutLines first splits at line ends, then hands each piece to a LineWrapper,
 * which decodes it and measures candidate runs with the TextRenderer. KeptInWidth takes a single
 * line and doesn't wrap.
 */
#include "ui/text_layout.h"

#include <utility>

#include "ui/utf8.h"

namespace ui {
namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

bool IsJapanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF)        // punctuation, hiragana, katakana
         || (c >= 0x31F0 && c <= 0x31FF)     // small katakana
         || (c >= 0x3200 && c <= 0x9FFF)     // enclosed and squared forms, kanji
         || (c >= 0xF900 && c <= 0xFAFF)     // compatibility kanji
         || (c >= 0xFF01 && c <= 0xFF9F)     // full-width forms, half-width katakana
         || (c >= 0xFFE0 && c <= 0xFFE6)     // full-width signs
         || (c >= 0x20000 && c <= 0x3FFFF);  // rare kanji
}

// The pieces are views into text, which must outlive them. Empty text gives one empty line, and a
// final line end gives an empty line after it.
std::vector<std::string_view> SplitHardLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

// One hard line broken greedily: each line takes the last break that still fits.
class LineWrapper {
 public:
  LineWrapper(TextRenderer& text, const TFont& font, std::string_view line, int width)
      : text_(text), font_(font), line_(line), width_(width) {
    for (std::size_t pos = 0; pos < line.size();) {
      offsets_.push_back(pos);
      codes_.push_back(Utf8Decode(line, pos));
    }
    // The extra offset lets Piece reach to the end of the last character.
    offsets_.push_back(line.size());
  }

  // With room for three equal characters, "ab cd" breaks before c: end is 2 and next is 3, so "ab"
  // goes out and "cd" follows. An empty line skips the loop and still gives one empty string.
  void AppendTo(std::vector<std::string>& out) {
    const std::size_t n = codes_.size();
    std::size_t start = 0;
    while (start < n && !Fits(start, n)) {
      std::size_t end = start, next = start;
      for (std::size_t b = start + 1; b < n && Fits(start, b); ++b) {
        if (CanBreakBefore(b)) {
          end = TrimmedEnd(start, b);
          next = b;
        }
      }
      if (next == start) {
        // Nothing fits up to a break: cut the word, keeping at least one character for progress.
        next = start + 1;
        while (next < n && Fits(start, next + 1)) ++next;
        end = next;
      }
      out.emplace_back(Piece(start, end));
      start = next;
      while (start < n && IsBlank(codes_[start])) ++start;
      // A last character wider than the line has gone out by itself; going on would add an empty
      // line.
      if (start == n) return;
    }
    out.emplace_back(Piece(start, n));
  }

 private:
  std::string_view Piece(std::size_t begin, std::size_t end) const {
    return line_.substr(offsets_[begin], offsets_[end] - offsets_[begin]);
  }

  std::size_t TrimmedEnd(std::size_t begin, std::size_t end) const {
    while (end > begin && IsBlank(codes_[end - 1])) --end;
    return end;
  }

  // Blanks at the end of a line hang past the edge, as they do on Windows.
  bool Fits(std::size_t begin, std::size_t end) const {
    return text_.TextWidth(font_, Piece(begin, TrimmedEnd(begin, end))) <= width_;
  }

  // Needs i of at least 1. Refusing a break before a blank keeps a run of blanks together, for
  // TrimmedEnd to drop.
  bool CanBreakBefore(std::size_t i) const {
    const char32_t prev = codes_[i - 1], cur = codes_[i];
    if (IsBlank(cur)) return false;
    return IsBlank(prev) || IsJapanese(prev) || IsJapanese(cur);
  }

  TextRenderer& text_;
  const TFont& font_;
  std::string_view line_;
  int width_;
  std::vector<char32_t> codes_;
  std::vector<std::size_t> offsets_;
};

}  // namespace

std::vector<std::string> LayoutLines(TextRenderer& text, const TFont& font, std::string_view utf8,
                                     int width, bool word_wrap) {
  std::vector<std::string> lines;
  for (std::string_view line : SplitHardLines(utf8)) {
    if (word_wrap) {
      LineWrapper(text, font, line, width).AppendTo(lines);
    } else {
      lines.emplace_back(line);
    }
  }
  return lines;
}

// The ellipsis comes back even where it doesn't fit by itself.
std::string KeptInWidth(TextRenderer& text, const TFont& font, std::string_view line, int width) {
  auto fits = [&](std::string_view run) {
    // Compares whole numbers: at width 66 a run of 100 pixels fits (6600 against 6600), one of 101
    // doesn't. The wider type keeps the products from overflowing.
    return static_cast<long long>(text.TextWidth(font, run)) * kNarrowestPercent <=
           static_cast<long long>(width) * 100;
  };
  if (fits(line)) return std::string(line);
  constexpr std::string_view kEllipsis = "…";
  std::string kept(kEllipsis);
  for (std::size_t pos = 0; pos < line.size();) {
    Utf8Decode(line, pos);
    std::string_view start = line.substr(0, pos);
    // Blanks are ASCII, and no byte of a longer UTF-8 sequence is, so testing single bytes is
    // enough.
    while (!start.empty() && IsBlank(static_cast<unsigned char>(start.back())))
      start.remove_suffix(1);
    std::string candidate = std::string(start) + std::string(kEllipsis);
    if (!fits(candidate)) break;
    kept = std::move(candidate);
  }
  return kept;
}

}  // namespace ui
