#include <emscripten.h>

#include <cstdint>

#include "ui/sdl/event_wait.h"

namespace ui {
namespace {

// SDL's wait polls the browser's queue every millisecond. This sleeps until the page's listeners
// (web/pre.js) see an event, or the time is up.
EM_ASYNC_JS(void, SleepUntilBrowserEvent, (int timeout_ms),
            { await Module.sleepUntilEvent(timeout_ms); });

}  // namespace

bool WaitForSdlEvent(SDL_Event& event, int timeout_ms) {
  const std::uint64_t until = SDL_GetTicks64() + static_cast<std::uint64_t>(timeout_ms);
  for (;;) {
    if (SDL_PollEvent(&event) == 1) return true;
    if (timeout_ms < 0) {
      SleepUntilBrowserEvent(-1);
      continue;
    }
    const std::uint64_t now = SDL_GetTicks64();
    if (now >= until) return false;
    SleepUntilBrowserEvent(static_cast<int>(until - now));
  }
}

}  // namespace ui
