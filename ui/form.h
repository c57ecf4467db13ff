#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace ui {

class Application;

// A top-level window: owns its controls and the frame buffer of its client area.
class Form : public Control {
 public:
  // Outer height minus client height: caption bar and frame of a dialog window.
  static constexpr int kFrameHeight = 27;

  Form(Application& app, std::string name, int client_width, int client_height);
  ~Form() override;

  Application& App() { return app_; }
  WindowId Window() const { return window_; }

  template <class T, class... Args>
  T* Make(Control* parent, std::string name, Rect bounds, Args&&... args) {
    auto control =
        std::make_unique<T>(parent, std::move(name), bounds, std::forward<Args>(args)...);
    T* raw = control.get();
    owned_.push_back(std::move(control));
    return raw;
  }

  int OuterHeight() const { return Height() + kFrameHeight; }
  void SetOuterHeight(int height);
  void SetClientSize(int width, int height);

  void Show();
  // Runs OnClose; an exception from it leaves the form open and reaches the caller.
  void Close();
  // A close that cannot be refused: OnClose is tried once, and if it fails, OnCloseFailed gets
  // the error (it must not throw) and the form closes all the same.
  void ForceClose();
  bool Closed() const { return closed_; }
  // Closed by ForceClose although OnClose failed.
  bool ClosedAfterFailure() const { return closed_after_failure_; }
  std::function<void()> OnClose;
  std::function<void(const std::exception&)> OnCloseFailed;

  // The repaint: paints every dirty rectangle and presents the changed ones at once.
  void Update();
  void InvalidateRect(Rect r);
  bool HasDirty() const { return !dirty_.empty(); }
  // The client area at the backend's scale: Scale() × Scale() pixels for each design pixel.
  const Bitmap& Frame() const { return frame_; }
  int Scale() const { return scale_; }

  Control* HitTest(Point p);
  void Dispatch(const Event& event);

  Control* FocusedControl() const { return focused_; }
  void SetFocusedControl(Control* control);
  // Focusable: accepts focus, showing, enabled, and not lying under another control.
  bool CanFocus(Control* control);
  void SelectNext(bool backward);
  // Dialogs click the button whose '&' letter is typed, and close on Escape.
  bool DialogKeys = false;

  void Paint(Painter& painter) override;
  bool Windowed() const override { return true; }

 protected:
  void CaptionChanged() override;

 private:
  // A blank frame for the client area at the scale, to be painted whole.
  void NewFrame(int scale);

  void PaintChildren(Control* parent, Painter& painter);
  Control* HitChildren(Control* parent, Point p);
  void CollectTabOrder(Control* parent, std::vector<Control*>& out);
  bool PressAccelerator(const Event& event);

  Application& app_;
  WindowId window_ = 0;
  int scale_ = 1;
  Bitmap frame_;
  std::vector<Rect> dirty_;
  std::vector<std::unique_ptr<Control>> owned_;
  Control* focused_ = nullptr;
  Control* capture_ = nullptr;
  bool shown_ = false;
  bool closed_ = false;
  bool closed_after_failure_ = false;
};

}  // namespace ui
