#include "ui/sdl/box_owner.h"
#include "ui/windows_api.h"
// After the macros are undone: it includes windows.h, once.
#include <SDL_syswm.h>

namespace ui {

// Windows keeps boxes as windows of their own.
bool BoxesAreLayers() { return false; }

namespace {

HWND Handle(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS)
    return nullptr;
  return info.info.win.window;
}

}  // namespace

// SDL 2.26 has no modal windows on Windows. An owned window stays above its owner, and a disabled
// owner passes a click on to the box, as the system's own message boxes do; otherwise a click on
// the game raises it over the box, which then waits unseen for keys that no longer reach it.
void KeepBoxAbove(SDL_Window* box, SDL_Window* owner) {
  HWND box_handle = Handle(box);
  HWND owner_handle = Handle(owner);
  if (!box_handle || !owner_handle) return;
  SetWindowLongPtrW(box_handle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner_handle));
  EnableWindow(owner_handle, FALSE);
}

// While the owner is still disabled, Windows would hand the activation to another program.
void ReleaseBoxOwner(SDL_Window* box) {
  HWND box_handle = Handle(box);
  if (!box_handle) return;
  if (HWND owner = GetWindow(box_handle, GW_OWNER)) EnableWindow(owner, TRUE);
}

}  // namespace ui
