/*
 * Simulates a window system on a virtual clock, so message loops run without real time passing.
 * Scheduled events sit in a multimap keyed by arrival time; PollEvent hands out those already due,
 * and WaitEvent moves the clock on to the next one or to the deadline. Window calls change plain
 * records that tests read back.
 */
#include "tests/support/test_backend.h"

#include <limits>
#include <stdexcept>

#include "ui/utf8.h"

namespace test_support {

int FixedWidthText::TextWidth(const ui::TFont&, std::string_view utf8) {
  return static_cast<int>(ui::Utf8Length(utf8)) * 8;
}

int FixedWidthText::LineHeight(const ui::TFont& font) { return font.height; }

TestBackend::TestBackend(ui::TextRenderer* text) {
  if (!text) own_text_ = std::make_unique<FixedWidthText>();
  text_ = text ? text : own_text_.get();
}

void TestBackend::Schedule(std::int64_t time, const ui::Event& event) {
  scheduled_.emplace(time, event);
}

ui::WindowId TestBackend::CreateWindow(const std::string& title, int w, int h) {
  ui::WindowId id = next_window_++;
  windows[id] = Window{title, w, h};
  return id;
}

void TestBackend::DestroyWindow(ui::WindowId window) { windows[window].destroyed = true; }

void TestBackend::SetTitle(ui::WindowId window, const std::string& title) {
  windows[window].title = title;
}

void TestBackend::SetClientSize(ui::WindowId window, int w, int h) {
  windows[window].width = w;
  windows[window].height = h;
}

void TestBackend::ShowWindow(ui::WindowId window) { windows[window].shown = true; }

void TestBackend::WaitForDisplay() {
  if (display_scale) scale = screen.scale = *display_scale;
}

void TestBackend::SetView(int new_scale, bool full_screen) {
  scale = new_scale;
  views.push_back({new_scale, full_screen});
}

void TestBackend::Present(ui::WindowId window, const ui::Bitmap&, std::span<const ui::Rect> rects) {
  ++windows[window].presents;
  presents.push_back({now_, window, {rects.begin(), rects.end()}});
  if (on_present) on_present(presents.back());
}

bool TestBackend::PollEvent(ui::Event& event) {
  // The multimap keeps events of the same time in the order they were scheduled, so pushed input
  // comes out first in, first out.
  auto next = scheduled_.begin();
  if (next == scheduled_.end() || next->first > now_) return false;
  event = next->second;
  scheduled_.erase(next);
  return true;
}

void TestBackend::WaitEvent(std::int64_t deadline_ms) {
  ++waits;
  // Runs before the queue is looked at, so an event scheduled here can end this same wait.
  if (on_wait) on_wait();
  auto next = scheduled_.begin();
  std::int64_t until = next == scheduled_.end() ? deadline_ms : std::min(deadline_ms, next->first);
  if (until == std::numeric_limits<std::int64_t>::max())
    throw std::logic_error("the message loop would wait for input that no test gives");
  // At 100, with a deadline of 500 and an event due at 250, the clock jumps to 250; a time already
  // past leaves it alone.
  now_ = std::max(now_, until);
}

void TestBackend::Sleep(int ms) {
  sleeps.push_back({now_, ms});
  now_ += ms;
}

}  // namespace test_support
