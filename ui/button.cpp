/*
 * Turns mouse and key input into clicks and paints the button raised or sunken to match. pressed_
 * links the two: a mouse press or Space sets it, and the release clicks only if it is still set.
 * Enter clicks at once without it.
 */
#include "ui/button.h"

#include "ui/form.h"

namespace ui {

TButton::TButton(Control* parent, std::string name, Rect bounds, bool bitmap_look)
    : Control(parent, std::move(name), bounds), bitmap_look_(bitmap_look) {
  SetColor(clBtnFace);
}

void TButton::SetPressed(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Invalidate();
}

void TButton::MouseDown(Point) { SetPressed(true); }

void TButton::MouseMove(Point local, bool button_down) {
  // Dragging off the button raises it, and dragging back sinks it again.
  SetPressed(button_down && Rect{0, 0, Width(), Height()}.contains(local));
}

void TButton::MouseUp(Point local) {
  // Remembered before the reset, so that the button is already up when the click handler runs.
  bool was_pressed = pressed_;
  SetPressed(false);
  if (was_pressed) Control::MouseUp(local);
}

void TButton::KeyDown(const Event& event) {
  if (event.key == Key::Space) SetPressed(true);
  if (event.key == Key::Enter) Click();
}

void TButton::KeyUp(const Event& event) {
  if (event.key != Key::Space || !pressed_) return;
  SetPressed(false);
  Click();
}

void TButton::Paint(Painter& painter) {
  Rect r = FormRect();
  bool enabled = EnabledInTree();
  bool focused = Focused();
  painter.FillRect(r, Color());
  Rect face = r;
  if (bitmap_look_ || focused) {
    painter.FrameRect(r, clBlack);
    face = {r.left + 1, r.top + 1, r.width - 2, r.height - 2};
  }
  if (pressed_) {
    painter.FrameRect(face, clBtnShadow);
  } else {
    painter.Bevel(face, false);
  }

  std::string text = StripAccelerator(Caption());
  TextRenderer& renderer = painter.text();
  int w = renderer.TextWidth(Font(), text);
  int h = renderer.LineHeight(Font());
  int shift = pressed_ ? 1 : 0;
  int x = r.left + (r.width - w) / 2 + shift;
  int y = r.top + (r.height - h) / 2 + shift;
  // Keeps a caption too long for the button from painting over its border.
  Painter inside = painter.Clipped({face.left + 2, face.top + 2, face.width - 4, face.height - 4});
  TFont font = Font();
  if (!enabled) {
    // A disabled caption looks engraved: a highlight copy one pixel down and right, then the grey
    // text over it.
    font.color = clBtnHighlight;
    inside.DrawText(font, text, x + 1, y + 1);
    font.color = clGrayText;
  }
  inside.DrawText(font, text, x, y);
  if (focused)
    painter.DottedFrame({face.left + 3, face.top + 3, face.width - 6, face.height - 6}, clBlack);
}

}  // namespace ui
