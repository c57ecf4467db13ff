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

}  // namespace ui
