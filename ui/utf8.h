#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Reads the character at pos (which must be before the end) and moves pos past it. A malformed,
// overlong, surrogate or truncated sequence reads as U+FFFD and consumes only its valid prefix (at
// least one byte), so decoding always makes progress and never reads past the end.
char32_t Utf8Decode(std::string_view utf8, std::size_t& pos);

// Number of characters, counting each malformed sequence as one.
std::size_t Utf8Length(std::string_view utf8);

void Utf8Append(std::string& out, char32_t c);

// The text before its last n characters, then each of those alone: n + 1 pieces that join to the
// text. A text of fewer characters gives empty pieces first, so there are always n + 1.
std::vector<std::string> Utf8SplitLast(std::string_view utf8, std::size_t n);

}  // namespace ui
