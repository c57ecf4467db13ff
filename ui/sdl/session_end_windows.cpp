#include <utility>

#include "ui/sdl/session_end.h"
#include "ui/windows_api.h"
// After the macros are undone: it includes windows.h, once.
#include <SDL_syswm.h>

namespace ui {
namespace {

// The window procedure runs on the main thread, inside SDL's pump.
bool g_ending = false;
WNDPROC g_sdl_procedure = nullptr;
HWND g_watched = nullptr;
std::function<void()> g_run_until_closed;
bool g_closing = false;

// SDL 2.26 passes neither message on, and a sent message never reaches its message hook.
LRESULT CALLBACK WatchSession(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_QUERYENDSESSION:
      g_ending = true;
      return TRUE;
    case WM_ENDSESSION:
      if (w) {
        g_ending = true;
        if (!g_closing && g_run_until_closed) {
          g_closing = true;
          g_run_until_closed();
        }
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
  g_run_until_closed = nullptr;
}

void SessionEnd::Watch(SDL_Window* main_window, std::function<void()> run_until_closed) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (g_watched || !SDL_GetWindowWMInfo(main_window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
    return;
  g_watched = info.info.win.window;
  g_run_until_closed = std::move(run_until_closed);
  g_sdl_procedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(g_watched, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchSession)));
}

bool SessionEnd::Pending() const { return g_ending; }

bool SessionEnd::Take() {
  if (!g_ending) return false;
  g_ending = false;
  return true;
}

}  // namespace ui
