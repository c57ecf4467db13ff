/*
 * Filters text entered into a box, converts between character indexes, byte offsets and pixels,
 * and paints a line with its selection or composition. Positions in an EditLine count characters,
 * so CharOffset turns them into bytes before a string is cut.
 */
#include "ui/text_editing.h"

#include <algorithm>

#include "ui/color.h"
#include "ui/sjis.h"
#include "ui/utf8.h"

namespace ui {

std::string AcceptedText(std::string_view utf8, std::size_t max_chars) {
  std::string out;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size() && count < max_chars;) {
    char32_t c = Utf8Decode(utf8, pos);
    // Refused characters do not use up max_chars: with a limit of 2, an a, a tab, b and c give ab.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || !IsCp932Encodable(c)) continue;
    Utf8Append(out, c);
    ++count;
  }
  return out;
}

std::size_t CharOffset(std::string_view utf8, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < utf8.size(); ++i) Utf8Decode(utf8, pos);
  return pos;
}

std::size_t CharIndexAt(TextRenderer& text, const TFont& font, std::string_view utf8, int x) {
  std::size_t index = 0;
  int before = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++index) {
    Utf8Decode(utf8, pos);
    int after = text.TextWidth(font, utf8.substr(0, pos));
    // Doubling x compares with the character's middle without rounding: between 10 and 21, x = 15
    // gives 30 < 31 and picks the front, while 16 goes on to the next boundary.
    if (2 * x < before + after) return index;
    before = after;
  }
  return index;
}

void PaintEditLine(Painter& painter, const TFont& font, const EditLine& line, int x, int y) {
  TextRenderer& text = painter.text();
  auto run = [&](std::string_view s, const TFont& f) {
    painter.DrawText(f, s, x, y);
    x += text.TextWidth(f, s);
  };
  std::string_view s = line.text;
  // While a composition is open the selection is not painted; the text is split at the caret
  // instead.
  if (!line.composition.empty()) {
    std::size_t at = CharOffset(s, line.caret);
    run(s.substr(0, at), font);
    int start = x;
    run(line.composition, font);
    painter.FillRect({start, y + text.LineHeight(font) - 1, x - start, 1}, font.color);
    run(s.substr(at), font);
    return;
  }
  std::size_t from = CharOffset(s, line.sel_from);
  // A selection whose end lies before its start counts as empty, which keeps the length below from
  // wrapping round.
  std::size_t to = std::max(from, CharOffset(s, line.sel_to));
  run(s.substr(0, from), font);
  if (to > from) {
    std::string_view selected = s.substr(from, to - from);
    painter.FillRect({x, y, text.TextWidth(font, selected), text.LineHeight(font)}, clHighlight);
    TFont highlighted = font;
    highlighted.color = clWhite;
    run(selected, highlighted);
  }
  run(s.substr(to), font);
}

int CaretX(TextRenderer& text, const TFont& font, const EditLine& line) {
  int x = text.TextWidth(font, line.text.substr(0, CharOffset(line.text, line.caret)));
  if (line.composition.empty()) return x;
  // A negative cursor counts as 0, since the cast would otherwise make it a huge index.
  std::size_t cursor = static_cast<std::size_t>(std::max(0, line.composition_cursor));
  return x + text.TextWidth(font, line.composition.substr(0, CharOffset(line.composition, cursor)));
}

}  // namespace ui
