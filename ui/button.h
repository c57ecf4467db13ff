#pragma once

#include "ui/control.h"

namespace ui {

// A push button (TButton) or, with BitmapLook, the flatter framed look of a TBitBtn.
class TButton : public Control {
 public:
  TButton(Control* parent, std::string name, Rect bounds, bool bitmap_look = false);

  bool Windowed() const override { return true; }
  bool AcceptsFocus() const override { return true; }
  bool Pressed() const { return pressed_; }

  void Paint(Painter& painter) override;
  void MouseDown(Point local) override;
  void MouseMove(Point local, bool button_down) override;
  void MouseUp(Point local) override;
  void KeyDown(const Event& event) override;
  void KeyUp(const Event& event) override;

 private:
  void SetPressed(bool pressed);

  bool bitmap_look_;
  bool pressed_ = false;
};

}  // namespace ui
