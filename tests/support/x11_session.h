#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/fixture_files.h"
#include "ui/bitmap.h"
#include "ui/geometry.h"

namespace test_support {

// A private X server (Xvfb) for end-to-end tests: starts programs on it, finds their windows,
// reads what they show and clicks into them. There is no window manager (no frames, no placement)
// unless one is started.
class X11Session {
 public:
  using WindowHandle = unsigned long;  // an X window id

  static bool XvfbInstalled();
  static bool WindowManagerInstalled();

  // Starts Xvfb on a free display, with any further options of its; throws std::runtime_error
  // when it does not come up.
  explicit X11Session(std::string screen = "1024x768x24",
                      const std::vector<std::string>& server_options = {});
  // Kills what it started that still runs, then the server.
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  // ":N", for DISPLAY.
  const std::string& DisplayName() const { return display_name_; }

  // Starts Openbox on the display and waits until it manages windows: frames, full screen.
  void StartWindowManager();
  // Kills the server under what runs on it, as a desktop that crashes does; only waiting for the
  // programs works after it.
  void StopServer();

  // Runs argv[0] (looked up on PATH) on this display with SDL on X11, without sound, in the C
  // locale (so in Japanese) and with a config folder of the session's own (XDG_CONFIG_HOME), so
  // that the player's settings stay out of it. Each "NAME=value" of `environment` sets a variable
  // over those, each bare "NAME" removes one.
  pid_t Start(const std::vector<std::string>& argv,
              const std::vector<std::string>& environment = {});
  // The exit code, 128 + the signal when killed, or nothing when it still runs at the timeout.
  std::optional<int> WaitForExit(pid_t pid, int timeout_ms);

  // A top-level window whose title starts so; throws when none turns up within the timeout.
  WindowHandle FindWindow(std::string_view title_prefix, int timeout_ms);
  // Waits until no top-level window's title starts so (a window goes with its program's
  // connection, a moment after the program); false when one still does at the timeout.
  bool WaitUntilNoWindow(std::string_view title_prefix, int timeout_ms);
  // Throws when the window is not mapped within the timeout.
  void WaitMapped(WindowHandle window, int timeout_ms);
  ui::Point ClientSize(WindowHandle window);
  // The client area on the screen.
  ui::Rect Placement(WindowHandle window);
  // The placement once it holds still for a tenth of a second: the window manager frames and places
  // a window, or puts it back, a while after the request. between runs at each look, e.g. to let
  // the program that owns the window hear of each move, as its loop would.
  ui::Rect SettledPlacement(
      WindowHandle window, const std::function<void()>& between = [] {});
  // Polls until the placement is as wanted, for at most the timeout, and returns the last one seen:
  // a window manager carries out a resize and the move after it one at a time, and a look may fall
  // in between. between runs at each look.
  ui::Rect PlacementWhen(
      WindowHandle window, const std::function<bool(ui::Rect)>& wanted, int timeout_ms,
      const std::function<void()>& between = [] {});
  // What the client area shows now, 0xFFRRGGBB.
  ui::Bitmap Capture(WindowHandle window);
  // Paints a rectangle of the window from this connection, as another program may: only what a
  // present sends to the server afterwards covers it.
  void Fill(WindowHandle window, ui::Rect area, ui::Pixel color);
  // A window property as the server holds it: the name of its type and its bytes (32-bit items
  // in the machine's byte order).
  struct Property {
    std::string type;
    std::string bytes;
    bool operator==(const Property&) const = default;
  };
  Property ReadProperty(WindowHandle window, const std::string& name);

  // A left click through XTest at client coordinates. With a delay the server makes it that much
  // later, while the caller goes on.
  void Click(WindowHandle window, ui::Point at, int delay_ms = 0);
  // Presses the keys (X keysym names) together and lets go of them in the reverse order, as
  // {"Control_L", "minus"}; they go where the keyboard's focus is.
  void PressKeys(const std::vector<std::string>& keysyms);
  // The keyboard's keys that type these (keysym names without Shift and with it), as xmodmap sets
  // them: every program on the display gets the new map, this session's own connection too.
  struct KeyMapping {
    int keycode;
    std::string plain;
    std::string shifted;
  };
  void MapKeys(const std::vector<KeyMapping>& keys);
  // What a window manager sends when the user closes the window.
  void RequestClose(WindowHandle window);
  // Gives the window the keyboard focus, if it does not have it; false when the window is gone or
  // not shown.
  bool Focus(WindowHandle window);
  // Focuses the window and types the key (an X keysym) through XTest.
  bool PressKey(WindowHandle window, unsigned long keysym);

  const std::filesystem::path& ConfigFolder() const { return config_.path(); }

 private:
  struct Connection;

  TempDir config_;
  std::string display_name_;
  pid_t server_ = -1;
  std::vector<pid_t> programs_;
  std::unique_ptr<Connection> x_;
};

}  // namespace test_support
