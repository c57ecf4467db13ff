#include <utility>

#include "ui/sdl/session_end.h"
#include "ui/windows_api.h"
// After the macros are undone: it includes windows.h, once.
#include <SDL_syswm.h>

namespace ui {

// The end of the session gives the game its time to save.
bool SessionEndsWithoutWarning() { return false; }

namespace {

// The window procedure runs on the main thread, inside SDL's pump.
bool g_ending = false;
WNDPROC g_sdl_procedure = nullptr;
HWND g_watched = nullptr;
std::function<void()> g_close_now;
bool g_closing = false;

// SDL 2.26 passes neither message on, and a sent message never reaches its message hook.
LRESULT CALLBACK WatchSession(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    // The game may end; another program may still refuse, and then the game plays on.
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      if (!w || g_closing) return 0;
      g_closing = true;
      if (!g_close_now) {
        g_ending = true;
        return 0;
      }
      // Nothing may unwind through SDL's C code; the close reports its own failures.
      try {
        g_close_now();
      } catch (...) {
      }
      return 0;
    default:
      return CallWindowProcW(g_sdl_procedure, window, message, w, l);
  }
}

}  // namespace

SessionEnd::SessionEnd() = default;

SessionEnd::~SessionEnd() {
  if (g_watched && IsWindow(g_watched))
    SetWindowLongPtrW(g_watched, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_sdl_procedure));
  g_watched = nullptr;
  g_close_now = nullptr;
}

void SessionEnd::Watch(SDL_Window* main_window, std::function<void()> close_now) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (g_watched || !SDL_GetWindowWMInfo(main_window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
    return;
  g_watched = info.info.win.window;
  g_close_now = std::move(close_now);
  g_sdl_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(g_watched, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchSession)));
}

bool SessionEnd::Pending() const { return g_ending; }

bool SessionEnd::Take() {
  if (!g_ending) return false;
  g_ending = false;
  return true;
}

// The messages come to the window procedure inside SDL's own wait, on the waiting thread.
SessionEnd::SdlWake::SdlWake() = default;

SessionEnd::SdlWake::~SdlWake() = default;

}  // namespace ui
