#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/painter.h"

namespace ui {

class Form;

// Plain state that paints itself. Setting a value equal to the current one changes nothing; a
// real change marks the control's rectangle dirty on its form.
class Control {
 public:
  Control(Control* parent, std::string name, Rect bounds);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  const std::string& Name() const { return name_; }
  Control* Parent() const { return parent_; }
  const std::vector<Control*>& Children() const { return children_; }
  Form* OwnerForm();

  // Buttons, edits, memos, panels and group boxes lie above the drawn controls of their parent.
  virtual bool Windowed() const { return false; }

  Rect BoundsRect() const { return bounds_; }
  int Left() const { return bounds_.left; }
  int Top() const { return bounds_.top; }
  int Width() const { return bounds_.width; }
  int Height() const { return bounds_.height; }
  void SetLeft(int left) { SetBounds({left, bounds_.top, bounds_.width, bounds_.height}); }
  void SetTop(int top) { SetBounds({bounds_.left, top, bounds_.width, bounds_.height}); }
  void SetBounds(Rect bounds);
  // The rectangle in the client coordinates of the form.
  Rect FormRect() const;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Visible (enabled) itself and all its parents.
  bool Showing() const;
  bool EnabledInTree() const;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontColor(TColor color);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  // Keyboard order among the siblings; -1 skips the control.
  int TabOrder = -1;
  std::function<void()> OnClick;

  virtual bool AcceptsFocus() const { return false; }
  void SetFocus();
  bool Focused();

  virtual void Paint(Painter& painter) = 0;

  // Input, in the control's own coordinates. A press that ends on the control is a click.
  virtual void MouseDown(Point) {}
  virtual void MouseMove(Point, bool /*button_down*/) {}
  virtual void MouseUp(Point local);
  virtual void KeyDown(const Event&) {}
  virtual void KeyUp(const Event&) {}
  virtual void TextInput(const Event&) {}
  virtual void FocusChanged(bool /*focused*/) { Invalidate(); }
  // The upper-case ASCII letter after '&' in the caption, pressed in a dialog; 0 if none.
  char32_t Accelerator() const;

  void Click();
  void Invalidate();

 protected:
  virtual void CaptionChanged() { Invalidate(); }

 private:
  void DropFocus();

  Control* parent_;
  std::string name_;
  std::vector<Control*> children_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  TFont font_;
  TColor color_ = 0xC0C0C0;

  friend class Form;
};

// Caption text with '&' accelerator marks removed ("&&" stays one '&').
std::string StripAccelerator(std::string_view caption);

}  // namespace ui
