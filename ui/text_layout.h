#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/font.h"
#include "ui/text_renderer.h"

namespace ui {

// Splits text into the lines a label or memo shows within width pixels. \r\n, \r and \n always
// end a line. With word_wrap, lines also break at blanks between Latin words and between any two
// characters when either is Japanese; a word wider than the line breaks between characters, and
// the blanks at a break belong to neither line.
std::vector<std::string> LayoutLines(TextRenderer& text, const TFont& font, std::string_view utf8,
                                     int width, bool word_wrap);

// A line drawn narrower to keep its row stays easy to read down to two thirds of its width: the
// widest name of eight letters, ＷＷＷＷＷＷＷＷ, and a stage of three digits fit.
inline constexpr int kNarrowestPercent = 66;

// What a label that keeps each line in its row draws of the line within width pixels: the whole
// line while it fits drawn at kNarrowestPercent of its width or wider, otherwise the longest start
// that fits so, with an ellipsis after it.
std::string KeptInWidth(TextRenderer& text, const TFont& font, std::string_view line, int width);

}  // namespace ui
