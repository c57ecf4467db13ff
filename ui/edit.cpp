/*
 * Edits one line of text kept as the control's caption, with a caret and an anchor that bound the
 * selection. Keys, mouse and IME text end up in Select, which moves those two, or in ReplaceRange,
 * which also rewrites the caption. Both lead to Changed, which scrolls, repaints, reports the
 * caret and restarts the blink. Text being composed stays apart in composition_ until the IME
 * commits it.
 */
#include "ui/edit.h"

#include <limits>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/utf8.h"

namespace ui {

TEdit::TEdit(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), bounds) {
  SetColor(clWhite);
}

Backend& TEdit::backend() { return OwnerForm()->App().backend(); }

Rect TEdit::TextArea() const {
  Rect r = FormRect();
  return {r.left + kEditBorder, r.top + kEditBorder, r.width - 2 * kEditBorder,
          r.height - 2 * kEditBorder};
}

int TEdit::TextTop() {
  Rect r = FormRect();
  return r.top + (r.height - backend().Text().LineHeight(Font())) / 2;
}

EditLine TEdit::Shown() const {
  return {.text = Caption(),
          .sel_from = SelStart(),
          .sel_to = SelStart() + SelLength(),
          .caret = caret_,
          .composition = composition_,
          .composition_cursor = composition_cursor_};
}

std::size_t TEdit::CharAt(Point local) {
  return CharIndexAt(backend().Text(), Font(), Caption(),
                     local.x - kEditBorder - kEditMargin + scroll_);
}

void TEdit::Select(std::size_t anchor, std::size_t caret) {
  if (anchor == anchor_ && caret == caret_) return;
  anchor_ = anchor;
  caret_ = caret;
  Changed();
}

// Counts in characters and cuts in bytes through CharOffset. Replacing 1 to 3 of "abcd" with "X"
// gives "aXd" and leaves the caret at 2.
void TEdit::ReplaceRange(std::size_t from, std::size_t to, std::string_view accepted) {
  if (from == to && accepted.empty()) return;
  const std::string& old = Caption();
  std::string text = old.substr(0, CharOffset(old, from));
  text += accepted;
  text += old.substr(CharOffset(old, to));
  // Set before SetCaption, because CaptionChanged limits the caret to the new text and scrolls to
  // it.
  caret_ = anchor_ = from + Utf8Length(accepted);
  // Typing the selected text over itself alters no caption, yet the selection has collapsed and
  // must be redrawn.
  if (text == old)
    Changed();
  else
    SetCaption(std::move(text));
}

bool TEdit::Insert(std::string_view utf8) {
  std::size_t room = std::numeric_limits<std::size_t>::max();
  if (MaxLength > 0) {
    // Selected characters are about to go, so they make room: five characters with two selected
    // and a MaxLength of 5 leave room for 2.
    std::size_t kept = Utf8Length(Caption()) - SelLength();
    std::size_t max = static_cast<std::size_t>(MaxLength);
    // The caption may already be longer than MaxLength; the unsigned subtraction would then wrap
    // to a huge room.
    room = kept < max ? max - kept : 0;
  }
  std::string accepted = AcceptedText(utf8, room);
  if (accepted.empty()) return false;
  ReplaceSelection(accepted);
  return true;
}

void TEdit::CopySelection() {
  if (SelLength() == 0) return;
  const std::string& text = Caption();
  std::size_t from = CharOffset(text, SelStart());
  std::size_t to = CharOffset(text, SelStart() + SelLength());
  backend().SetClipboardText(text.substr(from, to - from));
}

void TEdit::SetComposition(std::string text, int cursor) {
  if (text == composition_ && cursor == composition_cursor_) return;
  composition_ = std::move(text);
  composition_cursor_ = cursor;
  Changed();
}

void TEdit::CaptionChanged() {
  // Text set from outside may be shorter than where the caret was.
  std::size_t length = Utf8Length(Caption());
  caret_ = std::min(caret_, length);
  anchor_ = std::min(anchor_, length);
  Changed();
}

void TEdit::Changed() {
  // Scrolling comes first, since CaretRect, and so the place told to the IME, depends on scroll_.
  ScrollToCaret();
  Invalidate();
  ReportCaret();
  RestartBlink();
}

Rect TEdit::CaretRect() {
  TextRenderer& text = backend().Text();
  int x = TextArea().left + kEditMargin - scroll_ + CaretX(text, Font(), Shown());
  return {x, TextTop(), 1, text.LineHeight(Font())};
}

void TEdit::RestartBlink() {
  caret_on_ = true;
  blinking_ms_ = 0;
  if (!Focused()) {
    if (blink_) blink_->SetEnabled(false);
    return;
  }
  if (!blink_) {
    blink_ = std::make_unique<TTimer>(OwnerForm()->App());
    blink_->Interval = kCaretBlinkMs;
    blink_->OnTimer = [this] { Blink(); };
  }
  blink_->SetEnabled(false);
  blink_->SetEnabled(true);
}

void TEdit::Blink() {
  caret_on_ = !caret_on_;
  // Twenty ticks make 10600 ms: the nineteenth passes the limit at 10070 but hides the caret, so
  // the timer stops at the twentieth.
  blinking_ms_ += kCaretBlinkMs;
  // Only the caret's own pixels change.
  OwnerForm()->InvalidateRect(CaretRect().intersect(TextArea()));
  // A caret left alone stops shown, and the program sleeps until the player comes back.
  if (caret_on_ && blinking_ms_ >= kCaretBlinkForMs) blink_->SetEnabled(false);
}

void TEdit::ScrollToCaret() {
  TextRenderer& text = backend().Text();
  EditLine line = Shown();
  int caret = CaretX(text, Font(), line);
  int total = text.TextWidth(Font(), line.text) + text.TextWidth(Font(), line.composition);
  // Never negative, as std::clamp below needs its lower bound, caret - visible, not to exceed
  // caret.
  int visible = std::max(0, TextArea().width - 2 * kEditMargin);
  // No blank space past the end while text is scrolled out at the start.
  scroll_ = std::min(scroll_, std::max(0, total - visible));
  // With 100 visible pixels and the caret at 250, scroll_ ends between 150 and 250, so a caret
  // moving inside the view scrolls nothing.
  scroll_ = std::clamp(scroll_, caret - visible, caret);
}

void TEdit::ReportCaret() {
  // Moving the IME's window in the middle of a composition may cancel it.
  if (!composition_.empty() || !Focused()) return;
  Rect caret = CaretRect();
  if (caret == reported_caret_) return;
  reported_caret_ = caret;
  backend().StartTextInput(OwnerForm()->Window(), caret);
}

void TEdit::FocusChanged(bool focused) {
  if (focused) {
    // The form focuses before it passes a click on, and the click then collapses this.
    if (AutoSelect) Select(0, Utf8Length(Caption()));
    // Select does nothing when the selection is unchanged, so the caret report and the blink
    // cannot be left to it.
    ReportCaret();
    RestartBlink();
  } else {
    if (blink_) blink_->SetEnabled(false);
    backend().StopTextInput();
    // Forgotten so that the next focus starts text input again even with the caret in the same
    // place.
    reported_caret_ = {};
    composition_.clear();
    selecting_ = false;
  }
  Invalidate();
}

void TEdit::KeyDown(const Event& event) {
  // The IME owns the keys while it composes.
  if (!composition_.empty()) return;
  std::size_t length = Utf8Length(Caption());
  std::size_t sel_end = SelStart() + SelLength();
  bool selected = SelLength() > 0;
  switch (event.key) {
    case Key::Left:
      // Without Shift a selection collapses to its near end: with 2 to 5 selected, Left goes to 2
      // and Right to 5. Subtracting the comparison, 0 or 1, keeps position 0 from wrapping.
      MoveCaret(selected && !event.shift ? SelStart() : caret_ - (caret_ > 0), event.shift);
      return;
    case Key::Right:
      MoveCaret(selected && !event.shift ? sel_end : caret_ + (caret_ < length), event.shift);
      return;
    case Key::Home:
      MoveCaret(0, event.shift);
      return;
    case Key::End:
      MoveCaret(length, event.shift);
      return;
    case Key::Backspace:
      if (selected)
        ReplaceSelection("");
      else if (caret_ > 0)
        ReplaceRange(caret_ - 1, caret_, "");
      return;
    case Key::Delete:
      if (selected)
        ReplaceSelection("");
      else if (caret_ < length)
        ReplaceRange(caret_, caret_ + 1, "");
      return;
    default:
      break;
  }
  if (!event.ctrl) return;
  switch (event.key) {
    case Key::A:
      Select(0, length);
      return;
    case Key::C:
      CopySelection();
      return;
    case Key::X:
      CopySelection();
      ReplaceSelection("");
      return;
    case Key::V: {
      std::string pasted = backend().ClipboardText();
      // Only the first line fits a one-line box; without a line break find_first_of gives npos and
      // substr keeps everything.
      Insert(std::string_view(pasted).substr(0, pasted.find_first_of("\r\n")));
      return;
    }
    default:
      return;
  }
}

void TEdit::TextInput(const Event& event) {
  if (event.type == Event::Type::TextEditing) {
    // Noted before SetComposition overwrites the old state. Storing the composition first also
    // keeps ReplaceSelection from moving the IME's window.
    bool starting = composition_.empty() && !event.text.empty();
    SetComposition(event.text, event.cursor);
    // As in Windows, composing over a selection replaces it.
    if (starting) ReplaceSelection("");
    return;
  }
  bool composed = !composition_.empty();
  // Cleared before Insert, so that the caret is measured and reported without it. If nothing is
  // accepted, its disappearance still has to be drawn.
  composition_.clear();
  if (!Insert(event.text) && composed) Changed();
}

void TEdit::MouseDown(Point local) {
  selecting_ = true;
  MoveCaret(CharAt(local), false);
}

void TEdit::MouseMove(Point local, bool button_down) {
  if (selecting_ && button_down) MoveCaret(CharAt(local), true);
}

void TEdit::MouseUp(Point local) {
  selecting_ = false;
  Control::MouseUp(local);
}

void TEdit::Paint(Painter& painter) {
  Rect r = FormRect();
  painter.FillRect(r, Color());
  painter.Bevel(r, true);
  Rect area = TextArea();
  Painter inside = painter.Clipped(area);
  bool focused = Focused();
  // Changing this copy leaves anchor_ and caret_, and so the selection itself, as they are.
  EditLine line = Shown();
  // The selection shows only while the player works in the box, as in Windows.
  if (!focused) line.sel_from = line.sel_to = 0;
  TFont font = Font();
  if (!EnabledInTree()) font.color = clGrayText;
  int x = area.left + kEditMargin - scroll_;
  int y = TextTop();
  PaintEditLine(inside, font, line, x, y);
  if (CaretShown()) inside.FillRect(CaretRect(), font.color);
}

}  // namespace ui
