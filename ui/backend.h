#pragma once

#include <cstdint>
#include <optional>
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
  Plus,  // with Ctrl, whatever types '+' or '=', and the keypad's plus
  Minus,
  Zero,
  F11,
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
  bool alt = false;
  std::string text;     // TextInput: committed text; TextEditing: the composition
  int cursor = 0;       // TextEditing: caret inside the composition, in characters
  bool forced = false;  // CloseRequest: the program is told to end (a signal) and may not refuse
};

// The display the main window is on, in its own pixels.
struct Screen {
  Size display;
  // Without the desktop's panels.
  Size usable;
  // What the desktop's frame adds to a window's client area; unknown until a window is shown.
  std::optional<Size> frame;
  // Frame pixels for each design pixel that suit the display, before any zoom.
  int scale = 1;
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
  virtual Screen MainScreen() = 0;
  // Scale() is the given one from now on, and every window takes its client size at it. Windowed,
  // each keeps the point it is centred on; in full screen the main window covers its display
  // without a frame and shows its client area centred on black. Leaving full screen brings the
  // main window back where it was.
  virtual void SetView(int scale, bool full_screen) = 0;
  // Shows the given rectangles of the frame, in its own pixels, at once (no waiting for the
  // display); only they travel to the display.
  virtual void Present(WindowId window, const Bitmap& frame, std::span<const Rect> rects) = 0;
  // The largest client a box may have, in design pixels, where the backend draws boxes inside the
  // main window (the page's one canvas); none where a box is a window of its own.
  virtual std::optional<Size> BoxLimit() { return std::nullopt; }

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
