#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "ui/font.h"
#include "ui/painter.h"
#include "ui/text_renderer.h"

namespace ui {

// Editing and painting one line of a text box, shared by the edit and the memo.

// The sunken border, and the gap between it and the text.
inline constexpr int kEditBorder = 2;
inline constexpr int kEditMargin = 1;

// The characters of utf8 a text box takes from the keyboard or the clipboard, at most max_chars:
// no control characters, and only what Shift-JIS can hold, since the game stores its text so.
std::string AcceptedText(std::string_view utf8, std::size_t max_chars);
// Byte offset of the character at index, or the end when past it.
std::size_t CharOffset(std::string_view utf8, std::size_t index);
// The character boundary nearest to x pixels from the start of the run.
std::size_t CharIndexAt(TextRenderer& text, const TFont& font, std::string_view utf8, int x);

// One line of a text box as painted: a highlighted range, or an IME composition at the caret.
struct EditLine {
  std::string_view text = {};
  std::size_t sel_from = 0;
  std::size_t sel_to = 0;
  std::size_t caret = 0;
  std::string_view composition = {};
  int composition_cursor = 0;
};
void PaintEditLine(Painter& painter, const TFont& font, const EditLine& line, int x, int y);
// Pixels from the start of the run to the caret drawn in it.
int CaretX(TextRenderer& text, const TFont& font, const EditLine& line);

}  // namespace ui
