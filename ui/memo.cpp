/*
 * Edits text held as a vector of lines, with a caret and an anchor whose ordered pair is the
 * selection. Input becomes positions or replacement pieces: caret moves go through Select and the
 * player's edits through ReplaceSelection, both ending in Changed. Columns count characters, not
 * bytes, so a column goes through CharOffset before a string is cut at it. An empty vector is a
 * valid state and behaves as one empty line at position {0, 0}. Text still being composed stays
 * out of the lines; Shown adds it to the caret's line for display.
 */
#include "ui/memo.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/text_layout.h"
#include "ui/utf8.h"

namespace ui {

namespace {
constexpr std::int64_t kDoubleClickMs = 500;
constexpr int kDoubleClickSlop = 2;
// Larger than any column, so a selection that runs on to a later line covers this one to its end.
constexpr std::size_t kWholeLine = std::numeric_limits<std::size_t>::max();
}  // namespace

TMemo::TMemo(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), bounds) {
  SetColor(clWhite);
}

void TMemo::SetLine(int index, std::string text) {
  if (index < 0 || index >= LineCount())
    throw std::out_of_range("memo " + Name() + " has no line " + std::to_string(index));
  if (text == lines_[index]) return;
  lines_[index] = std::move(text);
  // Only this line's columns can have gone past its end.
  caret_ = Clamped(caret_);
  anchor_ = Clamped(anchor_);
  // The number of lines is the same, so the scroll position still holds and repainting one strip
  // is enough.
  InvalidateLine(index);
  ReportCaret();
}

void TMemo::SetLines(std::vector<std::string> lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  // Clamped reads lines_, so the new text has to be in place first.
  caret_ = Clamped(caret_);
  anchor_ = Clamped(anchor_);
  Changed();
}

std::string TMemo::SelText() const {
  TextPos from = SelFrom(), to = SelTo();
  std::string out;
  // With the lines "abcd" and "xyz" selected from {0, 2} to {1, 1}, the first pass adds "cd" and
  // the second CR LF and "x".
  for (int line = from.line; from != to && line <= to.line; ++line) {
    std::string_view text = LineText(line);
    std::size_t begin = line == from.line ? CharOffset(text, from.column) : 0;
    std::size_t end = line == to.line ? CharOffset(text, to.column) : text.size();
    if (line > from.line) out += "\r\n";
    out += text.substr(begin, end - begin);
  }
  return out;
}

Backend& TMemo::backend() { return OwnerForm()->App().backend(); }

Rect TMemo::TextArea() const {
  Rect r = FormRect();
  int b = Border ? kEditBorder : 0;
  return {r.left + b, r.top + b, r.width - 2 * b, r.height - 2 * b};
}

int TMemo::LineHeight() { return std::max(1, backend().Text().LineHeight(Font())); }

std::string_view TMemo::LineText(int line) const {
  return line >= 0 && line < LineCount() ? std::string_view(lines_[line]) : std::string_view();
}

std::size_t TMemo::LineLength(int line) const { return Utf8Length(LineText(line)); }

TMemo::TextPos TMemo::End() const {
  int last = std::max(0, LineCount() - 1);
  return {last, LineLength(last)};
}

// The line is settled first, since the column limit depends on it: {5, 9} in a memo of two lines
// ending in "abc" becomes {1, 3}.
TMemo::TextPos TMemo::Clamped(TextPos p) const {
  int line = std::clamp(p.line, 0, std::max(0, LineCount() - 1));
  return {line, std::min(p.column, LineLength(line))};
}

// A line break counts as one step. The start of the text returns itself, so Backspace there leaves
// an empty selection and changes nothing.
TMemo::TextPos TMemo::Before(TextPos p) const {
  if (p.column > 0) return {p.line, p.column - 1};
  if (p.line > 0) return {p.line - 1, LineLength(p.line - 1)};
  return p;
}

TMemo::TextPos TMemo::After(TextPos p) const {
  if (p.column < LineLength(p.line)) return {p.line, p.column + 1};
  if (p.line + 1 < LineCount()) return {p.line + 1, 0};
  return p;
}

// Keeps the caret's x rather than its column, as characters differ in width. The x is measured
// afresh on each move, so a short line on the way is not remembered. Past the first or last line
// the caret stays.
TMemo::TextPos TMemo::Vertical(int lines) {
  int line = caret_.line + lines;
  if (line < 0 || line >= LineCount()) return caret_;
  TextRenderer& text = backend().Text();
  int x = CaretX(text, Font(), {.text = LineText(caret_.line), .caret = caret_.column});
  return {line, CharIndexAt(text, Font(), LineText(line), x)};
}

TMemo::TextPos TMemo::PosAt(Point local) {
  int b = Border ? kEditBorder : 0;
  int dy = local.y - b;
  // Division rounds toward zero, so 3 units above the text would still give row 0. The explicit -1
  // lets a drag above the box reach the line before the first one shown and so scroll up.
  int row = dy < 0 ? -1 : dy / LineHeight();
  int line = std::clamp(top_line_ + row, 0, std::max(0, LineCount() - 1));
  return {line, CharIndexAt(backend().Text(), Font(), LineText(line), local.x - b - kEditMargin)};
}

EditLine TMemo::Shown(int line) const {
  EditLine shown{.text = LineText(line)};
  TextPos from = SelFrom(), to = SelTo();
  if (line >= from.line && line <= to.line) {
    shown.sel_from = line == from.line ? from.column : 0;
    shown.sel_to = line == to.line ? to.column : kWholeLine;
  }
  if (line == caret_.line) {
    shown.caret = caret_.column;
    shown.composition = composition_;
    shown.composition_cursor = composition_cursor_;
  }
  return shown;
}

void TMemo::Select(TextPos anchor, TextPos caret) {
  // Mouse moves within one character end here without a repaint.
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  Changed();
}

// Pieces must hold at least one string. With "abcd" and "xyz" selected from {0, 2} to {1, 1}, the
// pieces "1" and "2" give the lines "ab1" and "2yz", with the caret at {1, 1}.
void TMemo::ReplaceSelection(const std::vector<std::string>& pieces) {
  TextPos from = SelFrom(), to = SelTo();
  if (from == to && pieces.size() == 1 && pieces[0].empty()) return;
  if (lines_.empty()) lines_.emplace_back();
  // These views point into lines_, so both must be used up before the erase below.
  std::string_view first = LineText(from.line), last = LineText(to.line);
  std::vector<std::string> replaced = pieces;
  replaced.front().insert(0, first.substr(0, CharOffset(first, from.column)));
  // Measured before the rest of the last line is appended, so the caret lands right after the
  // inserted text.
  TextPos caret{from.line + static_cast<int>(replaced.size()) - 1, Utf8Length(replaced.back())};
  replaced.back() += last.substr(CharOffset(last, to.column));
  lines_.erase(lines_.begin() + from.line, lines_.begin() + to.line + 1);
  lines_.insert(lines_.begin() + from.line, replaced.begin(), replaced.end());
  caret_ = anchor_ = caret;
  Changed();
}

void TMemo::Paste() {
  // Width 0 without wrapping uses the layout only to split the text at its line breaks. The check
  // below reads pieces[0], so it counts on at least one piece even for an empty clipboard.
  std::vector<std::string> pieces =
      LayoutLines(backend().Text(), Font(), backend().ClipboardText(), 0, false);
  for (std::string& piece : pieces) piece = AcceptedText(piece, kWholeLine);
  // Pasting nothing leaves the selection, as in Windows.
  if (pieces.size() > 1 || !pieces[0].empty()) ReplaceSelection(pieces);
}

void TMemo::SetComposition(std::string text, int cursor) {
  if (text == composition_ && cursor == composition_cursor_) return;
  composition_ = std::move(text);
  composition_cursor_ = cursor;
  Changed();
}

void TMemo::InvalidateLine(int line) {
  if (!Showing()) return;
  Rect area = TextArea();
  int height = LineHeight();
  Rect r{area.left, area.top + (line - top_line_) * height, area.width, height};
  // A line scrolled out of view has no part inside the area, so the intersection leaves nothing to
  // repaint for it.
  OwnerForm()->InvalidateRect(r.intersect(area));
}

void TMemo::Changed() {
  // Scrolling comes first because ReportCaret works out its rectangle from top_line_.
  ScrollToCaret();
  Invalidate();
  ReportCaret();
}

void TMemo::ScrollToCaret() {
  int visible = std::max(1, TextArea().height / LineHeight());
  top_line_ = std::clamp(top_line_, 0, std::max(0, LineCount() - visible));
  top_line_ = std::clamp(top_line_, caret_.line - visible + 1, caret_.line);
}

void TMemo::ReportCaret() {
  // Moving the IME's window in the middle of a composition may cancel it.
  if (ReadOnly || !composition_.empty() || !Focused()) return;
  Rect area = TextArea();
  int height = LineHeight();
  int x = area.left + kEditMargin + CaretX(backend().Text(), Font(), Shown(caret_.line));
  Rect caret{x, area.top + (caret_.line - top_line_) * height, 1, height};
  // Painting and editing can leave the caret where it was; the backend hears only of a new place.
  if (caret == reported_caret_) return;
  reported_caret_ = caret;
  backend().StartTextInput(OwnerForm()->Window(), caret);
}

void TMemo::FocusChanged(bool focused) {
  if (focused) {
    ReportCaret();
  } else {
    // A reported rectangle is never empty, so it doubles as the sign that text input was started.
    // Clearing it makes the next focus report again, even at the same place.
    if (!reported_caret_.empty()) backend().StopTextInput();
    reported_caret_ = {};
    composition_.clear();
    selecting_ = false;
  }
  Invalidate();
}

void TMemo::KeyDown(const Event& event) {
  // The IME owns the keys while it composes.
  if (!composition_.empty()) return;
  bool selected = anchor_ != caret_;
  bool shift = event.shift;
  switch (event.key) {
    case Key::Left:
      // Without Shift, a selection collapses to its near end instead of moving the caret by a
      // character.
      MoveCaret(selected && !shift ? SelFrom() : Before(caret_), shift);
      return;
    case Key::Right:
      MoveCaret(selected && !shift ? SelTo() : After(caret_), shift);
      return;
    case Key::Up:
      MoveCaret(Vertical(-1), shift);
      return;
    case Key::Down:
      MoveCaret(Vertical(1), shift);
      return;
    case Key::Home:
      MoveCaret(event.ctrl ? TextPos{} : TextPos{caret_.line, 0}, shift);
      return;
    case Key::End:
      MoveCaret(event.ctrl ? End() : TextPos{caret_.line, LineLength(caret_.line)}, shift);
      return;
    case Key::A:
      if (event.ctrl) Select({}, End());
      return;
    case Key::C:
      if (event.ctrl && selected) backend().SetClipboardText(SelText());
      return;
    default:
      break;
  }
  // The keys handled above leave the text alone and work in a read-only memo; those below edit it.
  if (ReadOnly) return;
  switch (event.key) {
    case Key::Backspace:
      // The neighbouring character is selected and then replaced by nothing. At the start of a
      // line that is the line break, so the two lines join.
      if (!selected) anchor_ = Before(caret_);
      ReplaceSelection({""});
      return;
    case Key::Delete:
      if (!selected) anchor_ = After(caret_);
      ReplaceSelection({""});
      return;
    case Key::Enter:
      // Two empty pieces split the line: "abcd" at column 2 becomes "ab" and "cd", with the caret
      // at {1, 0}.
      ReplaceSelection({"", ""});
      return;
    case Key::X:
      if (!event.ctrl || !selected) return;
      backend().SetClipboardText(SelText());
      ReplaceSelection({""});
      return;
    case Key::V:
      if (event.ctrl) Paste();
      return;
    default:
      return;
  }
}

void TMemo::TextInput(const Event& event) {
  if (ReadOnly) return;
  if (event.type == Event::Type::TextEditing) {
    // Must be worked out before SetComposition overwrites the old composition. Only the first
    // update replaces the selection.
    bool starting = composition_.empty() && !event.text.empty();
    SetComposition(event.text, event.cursor);
    // As in Windows, composing over a selection replaces it.
    if (starting) ReplaceSelection({""});
    return;
  }
  // Cleared before the replacement, as ReportCaret stays silent while a composition exists. If
  // nothing is accepted, Changed still has to wipe the composed text from the screen.
  bool composed = !composition_.empty();
  composition_.clear();
  std::string accepted = AcceptedText(event.text, kWholeLine);
  if (!accepted.empty())
    ReplaceSelection({accepted});
  else if (composed)
    Changed();
}

void TMemo::MouseDown(Point local) {
  std::int64_t now = OwnerForm()->App().Now();
  TextPos at = PosAt(local);
  // All three limits are inclusive. The time is forgotten after a double click, so a third press
  // starts a new pair.
  bool double_click = last_click_ms_ && now - *last_click_ms_ <= kDoubleClickMs &&
                      std::abs(local.x - last_click_.x) <= kDoubleClickSlop &&
                      std::abs(local.y - last_click_.y) <= kDoubleClickSlop;
  if (double_click) {
    // A double click takes the whole line: Japanese text has no blanks to find words by.
    last_click_ms_.reset();
    // Keeps a drag before the release from shrinking the whole-line selection.
    selecting_ = false;
    Select({at.line, 0}, {at.line, LineLength(at.line)});
    return;
  }
  last_click_ms_ = now;
  last_click_ = local;
  selecting_ = true;
  MoveCaret(at, false);
}

void TMemo::MouseMove(Point local, bool button_down) {
  if (selecting_ && button_down) MoveCaret(PosAt(local), true);
}

void TMemo::MouseUp(Point local) {
  selecting_ = false;
  Control::MouseUp(local);
}

void TMemo::Paint(Painter& painter) {
  Rect r = FormRect();
  painter.FillRect(r, Color());
  if (Border) painter.Bevel(r, true);
  Rect area = TextArea();
  Painter inside = painter.Clipped(area);
  bool focused = Focused();
  TFont font = Font();
  if (!EnabledInTree()) font.color = clGrayText;
  int height = LineHeight();
  int x = area.left + kEditMargin;
  for (int line = top_line_; line < LineCount(); ++line) {
    int y = area.top + (line - top_line_) * height;
    if (y >= area.bottom()) break;
    // The selection shows only while the player works in the box, as in Windows.
    PaintEditLine(inside, font, focused ? Shown(line) : EditLine{.text = LineText(line)}, x, y);
  }
  if (focused) {
    // Measured through Shown, so the caret stands within the composed text while there is any.
    int caret = x + CaretX(inside.text(), font, Shown(caret_.line));
    inside.FillRect({caret, area.top + (caret_.line - top_line_) * height, 1, height}, font.color);
  }
}

}  // namespace ui
