#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "ui/bitmap.h"
#include "ui/geometry.h"
#include "ui/text_renderer.h"

namespace ui {

using WindowId = std::uint32_t;

enum class Key {
  None,
  Tab,
  Enter,
  Space,
  Escape,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Backspace,
  Delete,
  A,
  C,
  V,
  X,
  Y,
  N,
  Other
};

struct Event {
  enum class Type {
    MouseDown,
    MouseUp,
    MouseMove,
    KeyDown,
    KeyUp,
    TextInput,
    TextEditing,
    CloseRequest,
    Exposed
  };
  Type type = Type::MouseMove;
  WindowId window = 0;
  Point pos;  // client coordinates of the design, already divided by the scale
  Key key = Key::None;
  bool shift = false;
  bool ctrl = false;
  std::string text;     // TextInput: committed text; TextEditing: the composition
  int cursor = 0;       // TextEditing: caret inside the composition, in characters
  bool forced = false;  // CloseRequest: the program is told to end (a signal) and may not refuse
};

// What our window-system layer needs of the outside: windows that show a frame buffer, input
// events, a clock and a blocking sleep, text, the clipboard.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual WindowId CreateWindow(const std::string& title, int client_width, int client_height) = 0;
  virtual void DestroyWindow(WindowId window) = 0;
  virtual void SetTitle(WindowId window, const std::string& title) = 0;
  virtual void SetClientSize(WindowId window, int width, int height) = 0;
  virtual void ShowWindow(WindowId window) = 0;
  // Asks the window system not to offer the window a close button, where it lets us say so;
  // before the window is shown.
  virtual void WithoutCloseButton(WindowId window) = 0;
  // Makes the window a dialog of its owner, which the window system keeps it above; before the
  // window is shown.
  virtual void KeepAbove(WindowId window, WindowId owner) = 0;
  // Frame pixels for each design pixel in either direction, the same for every window. A backend
  // still connecting to its display answers with a guess until WaitForDisplay() returns.
  virtual int Scale() = 0;
  // Blocks until the display is there and Scale() is the one windows are shown at.
  virtual void WaitForDisplay() {}
  // Shows the given rectangles of the frame, in its own pixels, at once (no waiting for the
  // display); only they travel to the display.
  virtual void Present(WindowId window, const Bitmap& frame, std::span<const Rect> rects) = 0;

  // Takes the next queued event without blocking.
  virtual bool PollEvent(Event& event) = 0;
  // Blocks until an event is queued or the clock reaches deadline_ms; the largest value is no
  // deadline at all.
  virtual void WaitEvent(std::int64_t deadline_ms) = 0;
  virtual std::int64_t NowMs() = 0;
  // Blocks the thread; events arriving meanwhile stay queued.
  virtual void Sleep(int ms) = 0;

  virtual void StartTextInput(WindowId window, Rect caret) = 0;
  virtual void StopTextInput() = 0;
  virtual void SetClipboardText(const std::string& utf8) = 0;
  virtual std::string ClipboardText() = 0;

  virtual TextRenderer& Text() = 0;
};

}  // namespace ui
