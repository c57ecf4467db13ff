/*
 * Converts between UTF-8 and code points. Utf8Decode is the one place that judges whether bytes
 * are valid; counting and splitting step through the text with it, so they agree on where a
 * character ends, malformed input included.
 */
#include "ui/utf8.h"

namespace ui {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }

}  // namespace

// The lead byte gives the first bits and each later byte adds six: E3 81 82 goes from 3 to 0xC1 to
// 0x3042.
char32_t Utf8Decode(std::string_view utf8, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(utf8[pos++]);
  if (lead < 0x80u) return lead;

  int extra;
  char32_t c;
  // The range the second byte may take rules out overlongs, surrogates and values past U+10FFFF.
  unsigned char low = 0x80u, high = 0xBFu;
  // C0 and C1 could only start overlong forms, so they end as the replacement character, as do
  // stray continuation bytes.
  if (lead >= 0xC2u && lead <= 0xDFu) {
    extra = 1;
    c = lead & 0x1Fu;
  } else if (lead >= 0xE0u && lead <= 0xEFu) {
    extra = 2;
    c = lead & 0x0Fu;
    if (lead == 0xE0u) low = 0xA0u;
    if (lead == 0xEDu) high = 0x9Fu;
  } else if (lead >= 0xF0u && lead <= 0xF4u) {
    extra = 3;
    c = lead & 0x07u;
    if (lead == 0xF0u) low = 0x90u;
    if (lead == 0xF4u) high = 0x8Fu;
  } else {
    return kReplacementChar;
  }

  for (int i = 0; i < extra; ++i) {
    if (pos >= utf8.size()) return kReplacementChar;
    const auto b = static_cast<unsigned char>(utf8[pos]);
    // The offending byte isn't consumed, so it is read next as a lead: E3 41 gives U+FFFD, then A.
    if (i == 0 ? (b < low || b > high) : !IsContinuation(b)) return kReplacementChar;
    c = (c << 6) | (b & 0x3Fu);
    ++pos;
  }
  return c;
}

std::size_t Utf8Length(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++count) Utf8Decode(utf8, pos);
  return count;
}

void Utf8Append(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF have no valid UTF-8 form.
  if (c > 0x10FFFFu || (c >= 0xD800u && c <= 0xDFFFu)) c = kReplacementChar;
  if (c < 0x80u) {
    out += static_cast<char>(c);
  } else if (c < 0x800u) {
    out += static_cast<char>(0xC0u | (c >> 6));
    out += static_cast<char>(0x80u | (c & 0x3Fu));
  } else if (c < 0x10000u) {
    out += static_cast<char>(0xE0u | (c >> 12));
    out += static_cast<char>(0x80u | ((c >> 6) & 0x3Fu));
    out += static_cast<char>(0x80u | (c & 0x3Fu));
  } else {
    out += static_cast<char>(0xF0u | (c >> 18));
    out += static_cast<char>(0x80u | ((c >> 12) & 0x3Fu));
    out += static_cast<char>(0x80u | ((c >> 6) & 0x3Fu));
    out += static_cast<char>(0x80u | (c & 0x3Fu));
  }
}

std::vector<std::string> Utf8SplitLast(std::string_view utf8, std::size_t n) {
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < utf8.size(); Utf8Decode(utf8, pos)) starts.push_back(pos);
  starts.push_back(utf8.size());
  std::vector<std::string> pieces(n + 1);
  const std::size_t characters = starts.size() - 1;
  const std::size_t lead = characters > n ? characters - n : 0;
  pieces[0] = std::string(utf8.substr(0, starts[lead]));
  // Fills towards the back: "abc" with n of 2 gives "a", "b", "c", while "a" with n of 2 gives two
  // empty pieces, then "a".
  for (std::size_t i = lead; i < characters; ++i)
    pieces[n + 1 - (characters - i)] =
        std::string(utf8.substr(starts[i], starts[i + 1] - starts[i]));
  return pieces;
}

}  // namespace ui
