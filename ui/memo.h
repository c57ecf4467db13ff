#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/text_editing.h"

namespace ui {

// A box of text lines (TMemo): not wrapped but cut at its bounds, scrolled a line at a time to
// keep the caret in view. The player can select and copy even when it is read-only.
class TMemo : public Control {
 public:
  TMemo(Control* parent, std::string name, Rect bounds);

  bool Windowed() const override { return true; }
  bool AcceptsFocus() const override { return true; }

  bool ReadOnly = false;
  bool Border = true;

  const std::vector<std::string>& Lines() const { return lines_; }
  int LineCount() const { return static_cast<int>(lines_.size()); }
  // Throws std::out_of_range for a line the memo does not have.
  void SetLine(int index, std::string text);
  void SetLines(std::vector<std::string> lines);
  // The selected text, its lines joined by CR LF as Windows copies them.
  std::string SelText() const;

  void Paint(Painter& painter) override;
  void MouseDown(Point local) override;
  void MouseMove(Point local, bool button_down) override;
  void MouseUp(Point local) override;
  void KeyDown(const Event& event) override;
  void TextInput(const Event& event) override;
  void FocusChanged(bool focused) override;

 private:
  // A caret position: a line and the characters before it on that line.
  struct TextPos {
    int line = 0;
    std::size_t column = 0;
    auto operator<=>(const TextPos&) const = default;
  };

  Backend& backend();
  Rect TextArea() const;
  int LineHeight();
  std::string_view LineText(int line) const;
  std::size_t LineLength(int line) const;
  TextPos End() const;
  TextPos Clamped(TextPos p) const;
  TextPos Before(TextPos p) const;
  TextPos After(TextPos p) const;
  TextPos Vertical(int lines);
  TextPos PosAt(Point local);
  TextPos SelFrom() const { return std::min(anchor_, caret_); }
  TextPos SelTo() const { return std::max(anchor_, caret_); }
  EditLine Shown(int line) const;
  int LineTop(int line) const;

  void Select(TextPos anchor, TextPos caret);
  void MoveCaret(TextPos caret, bool extend) { Select(extend ? anchor_ : caret, caret); }
  // Puts the pieces in place of the selection, each after the first on a new line.
  void ReplaceSelection(const std::vector<std::string>& pieces);
  void Paste();
  void SetComposition(std::string text, int cursor);
  void InvalidateLine(int line);
  // Scrolls so the caret shows, repaints and tells the IME where the caret went.
  void Changed();
  void ScrollToCaret();
  void ReportCaret();

  std::vector<std::string> lines_;
  TextPos caret_;
  TextPos anchor_;
  int top_line_ = 0;
  std::string composition_;
  int composition_cursor_ = 0;
  bool selecting_ = false;
  std::optional<std::int64_t> last_click_ms_;
  Point last_click_;
  Rect reported_caret_;
};

}  // namespace ui
