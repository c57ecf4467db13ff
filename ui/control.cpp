/*
 * Holds the state and the parent links that the widgets share. The setters ignore an equal value;
 * a real change marks the control's rectangle dirty on the form at the root of the tree.
 * Visibility, enabling and position are worked out by climbing the parents, so a change to a
 * parent takes effect for its children without being copied to them.
 */
#include "ui/control.h"

#include "ui/form.h"

namespace ui {

Control::Control(Control* parent, std::string name, Rect bounds)
    : parent_(parent), name_(std::move(name)), bounds_(bounds) {
  if (parent_) {
    // Font and colour are copied once, here; later changes to the parent's do not reach the child.
    parent_->children_.push_back(this);
    font_ = parent_->font_;
    color_ = parent_->color_;
  }
}

Form* Control::OwnerForm() {
  Control* c = this;
  while (c->parent_) c = c->parent_;
  // The cast is unchecked: the topmost control must be a Form.
  return static_cast<Form*>(c);
}

Rect Control::FormRect() const {
  if (!parent_) return {0, 0, bounds_.width, bounds_.height};
  Rect p = parent_->FormRect();
  return bounds_.offset(p.left, p.top);
}

void Control::SetBounds(Rect bounds) {
  if (bounds == bounds_) return;
  // Marks the old place, then the new one, so that what was uncovered is repainted too.
  Invalidate();
  bounds_ = bounds;
  Invalidate();
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  // Must come before the flag changes, since Invalidate() does nothing for a hidden control.
  if (!visible) Invalidate();
  visible_ = visible;
  if (visible) Invalidate();
  if (!visible) DropFocus();
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
  if (!enabled) DropFocus();
}

// A hidden or disabled control lets go of the keyboard, so that typing and the input method
// stop reaching it.
void Control::DropFocus() {
  Form* form = OwnerForm();
  // Climbs from the focused control, so hiding a panel also takes the focus from an edit inside
  // it.
  for (Control* c = form->FocusedControl(); c; c = c->parent_) {
    if (c == this) {
      form->SetFocusedControl(nullptr);
      return;
    }
  }
}

bool Control::Showing() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool Control::EnabledInTree() const {
  for (const Control* c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

void Control::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  CaptionChanged();
}

void Control::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  Invalidate();
}

void Control::SetFontColor(TColor color) {
  if (color == font_.color) return;
  font_.color = color;
  Invalidate();
}

void Control::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void Control::SetFocus() { OwnerForm()->SetFocusedControl(this); }

bool Control::Focused() { return OwnerForm()->FocusedControl() == this; }

void Control::MouseUp(Point local) {
  if (Rect{0, 0, bounds_.width, bounds_.height}.contains(local)) Click();
}

char32_t Control::Accelerator() const {
  for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
    if (caption_[i] != '&') continue;
    if (caption_[i + 1] == '&') {
      // Skips both marks of a literal "&&": "A&&B&c" gives 'C'.
      ++i;
      continue;
    }
    char c = caption_[i + 1];
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : static_cast<unsigned char>(c);
  }
  return 0;
}

void Control::Click() {
  if (OnClick) OnClick();
}

void Control::Invalidate() {
  if (!Showing()) return;
  OwnerForm()->InvalidateRect(FormRect());
}

std::string StripAccelerator(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // Drops the mark and keeps what follows it; a lone '&' at the very end stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

}  // namespace ui
