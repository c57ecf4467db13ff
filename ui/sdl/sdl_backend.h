#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "ui/backend.h"

namespace ui {

// Our windows as SDL2 windows, each showing its frame through the window's own buffer. One
// whole-number scale for the process enlarges them on a high-resolution screen and at the
// player's zoom. SDL connects to
// the display on a thread while the program goes on; a window asked for before that is made when
// first needed.
class SdlBackend : public Backend {
 public:
  SdlBackend();
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Closes the game at once when the session ends; Windows calls it from inside the message that
  // says so, as it ends the process soon after. Set before the main window is made.
  void SetSessionEndClose(std::function<void()> close_now);
  // The application's title, which names the windows made from now on in the task bar.
  void SetApplicationTitle(const std::string& title);
  // The picture task bars show for the window, kept for a window SDL has yet to make.
  void SetWindowIcon(WindowId window, Bitmap icon);

  // Whatever needs the display throws std::runtime_error when SDL's video could not start, and
  // when there is no display and SDL_VIDEODRIVER does not ask for a driver that draws nowhere;
  // so do the calls that make a window or what draws into it when SDL cannot.
  WindowId CreateWindow(const std::string& title, int client_width, int client_height) override;
  void DestroyWindow(WindowId window) override;
  void SetTitle(WindowId window, const std::string& title) override;
  void SetClientSize(WindowId window, int width, int height) override;
  void ShowWindow(WindowId window) override;
  void WithoutCloseButton(WindowId window) override;
  void KeepAbove(WindowId window, WindowId owner) override;
  int Scale() override;
  void WaitForDisplay() override;
  Screen MainScreen() override;
  void SetView(int scale, bool full_screen) override;
  void Present(WindowId window, const Bitmap& frame, std::span<const Rect> rects) override;
  std::optional<Size> BoxLimit() override;

  bool PollEvent(Event& event) override;
  void WaitEvent(std::int64_t deadline_ms) override;
  std::int64_t NowMs() override;
  void Sleep(int ms) override;

  void StartTextInput(WindowId window, Rect caret) override;
  void StopTextInput() override;
  void SetClipboardText(const std::string& utf8) override;
  std::string ClipboardText() override;

  TextRenderer& Text() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ui
