/*
 * Runs one top-level window. InvalidateRect gathers changed areas, and Update repaints them into
 * the frame buffer and presents them; Dispatch turns window events into calls on controls.
 * Rectangles and event positions are in design pixels, and scale_ is applied only where the frame
 * is made, painted or presented. Hit testing walks the children in the reverse of the painting
 * order, so the control drawn last is the one found.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"

namespace ui {

Form::Form(Application& app, std::string name, int client_width, int client_height)
    : Control(nullptr, std::move(name), {0, 0, client_width, client_height}), app_(app) {
  window_ = app_.backend().CreateWindow(Caption(), client_width, client_height);
  app_.Register(this);
  NewFrame(app_.backend().Scale());
}

Form::~Form() {
  app_.Unregister(this);
  app_.backend().DestroyWindow(window_);
}

void Form::SetOuterHeight(int height) {
  // An outer height of 327 gives a client height of 300; anything under the frame's 27 gives 0.
  SetClientSize(Width(), std::max(0, height - kFrameHeight));
}

void Form::SetClientSize(int width, int height) {
  if (width == Width() && height == Height()) return;
  SetBounds({Left(), Top(), width, height});
  // After SetBounds, because the frame is made from the new Width and Height.
  NewFrame(scale_);
  app_.backend().SetClientSize(window_, width, height);
  app_.View().ClientSizeChanged(*this);
}

void Form::NewFrame(int scale) {
  scale_ = scale;
  frame_ = Bitmap(Width() * scale_, Height() * scale_);
  dirty_.clear();
  InvalidateRect(FormRect());
}

void Form::Show() {
  if (shown_) return;
  // Painted while the backend may still be connecting to its display; whatever was painted
  // before is not on the screen yet.
  InvalidateRect(FormRect());
  Update();
  app_.backend().WaitForDisplay();
  app_.View().DisplayReady(*this);
  Update();
  // Set only now, so neither Update above presents anything and the window opens on a finished
  // frame.
  shown_ = true;
  const Rect whole{0, 0, frame_.width, frame_.height};
  app_.backend().Present(window_, frame_, {&whole, 1});
  app_.backend().ShowWindow(window_);
}

void Form::Close() {
  if (closed_) return;
  if (OnClose) OnClose();
  // Not reached when OnClose throws, so a later Close runs it again.
  closed_ = true;
}

void Form::ForceClose() {
  try {
    Close();
  } catch (const std::exception& error) {
    closed_ = closed_after_failure_ = true;
    if (OnCloseFailed) OnCloseFailed(error);
  }
}

void Form::CaptionChanged() { app_.backend().SetTitle(window_, Caption()); }

void Form::InvalidateRect(Rect r) {
  r = r.intersect(FormRect());
  if (r.empty()) return;
  // Merge with anything it touches, so a steady animation keeps one or two rectangles.
  for (bool merged = true; merged;) {
    merged = false;
    for (auto it = dirty_.begin(); it != dirty_.end(); ++it) {
      // One pixel more on each side lets rectangles that merely adjoin merge: 0 to 10 widens to -1
      // to 11 and meets one starting at 10.
      Rect grown{it->left - 1, it->top - 1, it->width + 2, it->height + 2};
      if (!grown.intersect(r).empty()) {
        r = r.unite(*it);
        dirty_.erase(it);
        merged = true;
        // The search starts over, as erase has invalidated the iterator and the larger r may touch
        // a rectangle already passed. Each merge removes one, so the loop ends.
        break;
      }
    }
  }
  dirty_.push_back(r);
}

void Form::Update() {
  // The display's scale, once known, or a new zoom makes the frame anew.
  if (const int scale = app_.backend().Scale(); scale != scale_) NewFrame(scale);
  if (dirty_.empty()) return;
  std::vector<Rect> rects;
  // Emptied before painting, so that an area invalidated by a Paint waits for the next Update
  // instead of altering the list being walked.
  rects.swap(dirty_);
  for (Rect& r : rects) {
    Painter painter(frame_, app_.backend().Text(), r, scale_);
    Paint(painter);
    PaintChildren(this, painter);
    // Turned into frame pixels for Present: at scale 2, left 10 and width 20 become 20 and 40.
    r = {r.left * scale_, r.top * scale_, r.width * scale_, r.height * scale_};
  }
  if (shown_) app_.backend().Present(window_, frame_, rects);
}

void Form::Paint(Painter& painter) { painter.FillRect(FormRect(), Color()); }

// Windowed children come in a second pass and so cover their other siblings whatever the order in
// the list.
void Form::PaintChildren(Control* parent, Painter& painter) {
  for (int windowed = 0; windowed < 2; ++windowed) {
    for (Control* child : parent->Children()) {
      if (child->Windowed() != (windowed == 1) || !child->Visible()) continue;
      Painter clipped = painter.Clipped(child->FormRect());
      if (clipped.clip().empty()) continue;
      child->Paint(clipped);
      if (windowed) PaintChildren(child, clipped);
    }
  }
}

Control* Form::HitTest(Point p) {
  if (!Visible() || !FormRect().contains(p)) return nullptr;
  return HitChildren(this, p);
}

// A windowed child that holds the point settles the search, and is itself the answer when none of
// its own children is hit. Disabled controls count too, so they shield what lies beneath.
Control* Form::HitChildren(Control* parent, Point p) {
  const auto& children = parent->Children();
  for (int windowed = 1; windowed >= 0; --windowed) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      Control* child = *it;
      if (child->Windowed() != (windowed == 1) || !child->Visible()) continue;
      if (!child->FormRect().contains(p)) continue;
      return windowed ? HitChildren(child, p) : child;
    }
  }
  return parent;
}

void Form::Dispatch(const Event& event) {
  switch (event.type) {
    case Event::Type::MouseDown: {
      Control* target = HitTest(event.pos);
      if (!target || target == this || !target->EnabledInTree()) return;
      // Keeps the moves and the release coming to this control when the pointer leaves it.
      capture_ = target;
      if (target->AcceptsFocus()) SetFocusedControl(target);
      Rect r = target->FormRect();
      target->MouseDown({event.pos.x - r.left, event.pos.y - r.top});
      return;
    }
    case Event::Type::MouseMove:
      if (capture_) {
        Rect r = capture_->FormRect();
        capture_->MouseMove({event.pos.x - r.left, event.pos.y - r.top}, true);
      }
      return;
    case Event::Type::MouseUp: {
      Control* target = capture_;
      // Let go before the handler runs, so events dispatched from inside it find no stale capture.
      capture_ = nullptr;
      if (!target || !target->Showing() || !target->EnabledInTree()) return;
      Rect r = target->FormRect();
      target->MouseUp({event.pos.x - r.left, event.pos.y - r.top});
      return;
    }
    case Event::Type::KeyDown:
      if (event.key == Key::Tab && !event.ctrl) {
        SelectNext(event.shift);
        return;
      }
      if (DialogKeys && event.key == Key::Escape) {
        Close();
        return;
      }
      if (PressAccelerator(event)) return;
      // Asked again at each key, since the control may have been hidden, disabled or covered after
      // it took the focus.
      if (focused_ && CanFocus(focused_)) focused_->KeyDown(event);
      return;
    case Event::Type::KeyUp:
      if (focused_ && CanFocus(focused_)) focused_->KeyUp(event);
      return;
    case Event::Type::TextInput:
    case Event::Type::TextEditing:
      if (focused_ && CanFocus(focused_)) focused_->TextInput(event);
      return;
    case Event::Type::Exposed:
      InvalidateRect(FormRect());
      return;
    case Event::Type::CloseRequest:
      if (event.forced)
        ForceClose();
      else
        Close();
      return;
  }
}

bool Form::PressAccelerator(const Event& event) {
  if (!DialogKeys || event.ctrl) return false;
  char32_t letter = event.key == Key::Y ? U'Y' : event.key == Key::N ? U'N' : 0;
  if (!letter) return false;
  for (auto& control : owned_) {
    if (control->Accelerator() == letter && control->Showing() && control->EnabledInTree()) {
      control->Click();
      return true;
    }
  }
  return false;
}

void Form::SetFocusedControl(Control* control) {
  if (control == focused_) return;
  Control* old = focused_;
  focused_ = control;
  if (old) old->FocusChanged(false);
  if (focused_) focused_->FocusChanged(true);
}

bool Form::CanFocus(Control* control) {
  if (!control->AcceptsFocus() || !control->Showing() || !control->EnabledInTree()) return false;
  Rect r = control->FormRect();
  // Tests only the centre, so a control covered at a corner still counts. The climb through the
  // parents accepts a child lying there.
  Control* top = HitTest({r.left + r.width / 2, r.top + r.height / 2});
  for (; top; top = top->Parent())
    if (top == control) return true;
  return false;
}

// A container that takes no focus itself is replaced by its contents, in its place; a negative
// TabOrder leaves out a child with all it holds.
void Form::CollectTabOrder(Control* parent, std::vector<Control*>& out) {
  std::vector<Control*> ordered;
  for (Control* child : parent->Children())
    if (child->Windowed() && child->TabOrder >= 0) ordered.push_back(child);
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](Control* a, Control* b) { return a->TabOrder < b->TabOrder; });
  for (Control* c : ordered) {
    if (c->AcceptsFocus())
      out.push_back(c);
    else
      CollectTabOrder(c, out);
  }
}

void Form::SelectNext(bool backward) {
  std::vector<Control*> order;
  CollectTabOrder(this, order);
  if (order.empty()) return;
  auto at = std::find(order.begin(), order.end(), focused_);
  // With no focus in the order, three controls start at 2 going forward, so step 1 reaches 0, and
  // at 0 going backward, reaching 2.
  std::size_t start = at == order.end() ? (backward ? 0 : order.size() - 1) : at - order.begin();
  for (std::size_t step = 1; step <= order.size(); ++step) {
    std::size_t i =
        backward ? (start + order.size() * 2 - step) % order.size() : (start + step) % order.size();
    if (CanFocus(order[i])) {
      SetFocusedControl(order[i]);
      return;
    }
  }
}

}  // namespace ui
