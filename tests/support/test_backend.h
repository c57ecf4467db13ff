#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"

namespace test_support {

// Measures every character 8 pixels wide and draws nothing: enough for logic tests.
class FixedWidthText : public ui::TextRenderer {
 public:
  int TextWidth(const ui::TFont& font, std::string_view utf8) override;
  int LineHeight(const ui::TFont& font) override;
  void DrawText(const ui::TFont&, std::string_view, ui::Bitmap&, int, int, ui::Rect, int) override {
  }
};

// A backend on a virtual clock: sleeps and waits advance it, input is scripted, every window,
// present and sleep is recorded.
class TestBackend : public ui::Backend {
 public:
  explicit TestBackend(ui::TextRenderer* text = nullptr);

  struct Window {
    std::string title;
    int width = 0;
    int height = 0;
    bool shown = false;
    bool destroyed = false;
    bool close_button = true;
    ui::WindowId owner = 0;
    int presents = 0;
  };
  struct Present {
    std::int64_t time;
    ui::WindowId window;
    std::vector<ui::Rect> rects;
  };
  struct SleepRecord {
    std::int64_t time;
    int ms;
  };

  std::map<ui::WindowId, Window> windows;
  std::vector<Present> presents;
  std::vector<SleepRecord> sleeps;
  std::string clipboard;
  bool text_input = false;
  // Frame pixels per design pixel: the screen's own, as a high-resolution screen gives them, times
  // the zoom the last view took.
  int scale = 1;
  // The scale a display still being connected to turns out to take, once waited for.
  std::optional<int> display_scale;
  // What MainScreen() answers; its scale is the one the display was found to take.
  ui::Screen screen{{1920, 1080}, {1920, 1040}, std::nullopt, 1};
  struct View {
    int scale;
    bool full_screen;
    bool operator==(const View&) const = default;
  };
  // Every view taken, in order.
  std::vector<View> views;
  // Called on each present, e.g. to note what a label showed at that repaint.
  std::function<void(const Present&)> on_present;
  // Called whenever the loop would wait; it may schedule the next input.
  std::function<void()> on_wait;
  // How many times the loop waited: each is one time a real program would wake again.
  int waits = 0;

  // Queues an event that arrives at the given virtual time.
  void Schedule(std::int64_t time, const ui::Event& event);
  void Push(const ui::Event& event) { Schedule(now_, event); }
  void SetNow(std::int64_t now) { now_ = now; }

  ui::WindowId CreateWindow(const std::string& title, int w, int h) override;
  void DestroyWindow(ui::WindowId window) override;
  void SetTitle(ui::WindowId window, const std::string& title) override;
  void SetClientSize(ui::WindowId window, int w, int h) override;
  void ShowWindow(ui::WindowId window) override;
  void WithoutCloseButton(ui::WindowId window) override { windows[window].close_button = false; }
  void KeepAbove(ui::WindowId window, ui::WindowId owner) override {
    windows[window].owner = owner;
  }
  int Scale() override { return scale; }
  void WaitForDisplay() override;
  ui::Screen MainScreen() override { return screen; }
  void SetView(int new_scale, bool full_screen) override;
  void Present(ui::WindowId window, const ui::Bitmap& frame,
               std::span<const ui::Rect> rects) override;
  bool PollEvent(ui::Event& event) override;
  void WaitEvent(std::int64_t deadline_ms) override;
  std::int64_t NowMs() override { return now_; }
  void Sleep(int ms) override;
  // What a backend that draws boxes inside the main window reports; none by default.
  std::optional<ui::Size> box_limit;
  std::optional<ui::Size> BoxLimit() override { return box_limit; }
  void StartTextInput(ui::WindowId, ui::Rect) override { text_input = true; }
  void StopTextInput() override { text_input = false; }
  void SetClipboardText(const std::string& utf8) override { clipboard = utf8; }
  std::string ClipboardText() override { return clipboard; }
  ui::TextRenderer& Text() override { return *text_; }

 private:
  std::unique_ptr<ui::TextRenderer> own_text_;
  ui::TextRenderer* text_;
  std::int64_t now_ = 0;
  ui::WindowId next_window_ = 1;
  std::multimap<std::int64_t, ui::Event> scheduled_;
};

}  // namespace test_support
