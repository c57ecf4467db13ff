#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "ui/control.h"
#include "ui/text_editing.h"
#include "ui/timer.h"

namespace ui {

// A one-line text box (TEdit). The text is the caption; positions count characters, not bytes.
class TEdit : public Control {
 public:
  TEdit(Control* parent, std::string name, Rect bounds);

  bool Windowed() const override { return true; }
  bool AcceptsFocus() const override { return true; }

  // Characters the player may type or paste; 0 for no limit.
  int MaxLength = 0;
  // Selects the whole text when focused from the keyboard or by the program, as the VCL does, so
  // typing replaces it; a click places the caret instead.
  bool AutoSelect = true;

  std::size_t SelStart() const { return std::min(anchor_, caret_); }
  std::size_t SelLength() const { return std::max(anchor_, caret_) - SelStart(); }
  // The IME's text being composed: shown at the caret, not yet part of the text.
  const std::string& Composition() const { return composition_; }

  // The caret blinks as on the desktop: each phase this long, still and shown once the box has
  // been left alone for kCaretBlinkForMs.
  static constexpr int kCaretBlinkMs = 530;
  static constexpr int kCaretBlinkForMs = 10000;
  bool CaretShown() { return Focused() && caret_on_; }
  // Where the caret is drawn, in the form's coordinates.
  Rect CaretRect();

  void Paint(Painter& painter) override;
  void MouseDown(Point local) override;
  void MouseMove(Point local, bool button_down) override;
  void MouseUp(Point local) override;
  void KeyDown(const Event& event) override;
  void TextInput(const Event& event) override;
  void FocusChanged(bool focused) override;

 protected:
  void CaptionChanged() override;

 private:
  Backend& backend();
  Rect TextArea() const;
  int TextTop();
  EditLine Shown() const;
  std::size_t CharAt(Point local);
  void Select(std::size_t anchor, std::size_t caret);
  void MoveCaret(std::size_t caret, bool extend) { Select(extend ? anchor_ : caret, caret); }
  void ReplaceRange(std::size_t from, std::size_t to, std::string_view accepted);
  void ReplaceSelection(std::string_view accepted) {
    ReplaceRange(SelStart(), SelStart() + SelLength(), accepted);
  }
  // Typed or pasted text, as far as it is accepted and fits; false when nothing was.
  bool Insert(std::string_view utf8);
  void CopySelection();
  void SetComposition(std::string text, int cursor);
  // Scrolls so the caret shows, repaints and tells the IME where the caret went.
  void Changed();
  void ScrollToCaret();
  void ReportCaret();
  // Shows the caret and blinks it anew, as after every move, while the box has the focus.
  void RestartBlink();
  void Blink();

  std::size_t caret_ = 0;
  std::size_t anchor_ = 0;
  int scroll_ = 0;
  std::string composition_;
  int composition_cursor_ = 0;
  bool selecting_ = false;
  Rect reported_caret_;
  std::unique_ptr<TTimer> blink_;
  bool caret_on_ = true;
  int blinking_ms_ = 0;
};

}  // namespace ui
