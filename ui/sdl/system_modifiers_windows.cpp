#include "ui/sdl/system_modifiers.h"
#include "ui/windows_api.h"
// After the macros are undone: it includes windows.h, once.
#include <SDL.h>

namespace ui {
namespace {

// SDL counts a modifier held from its own key messages. A box closed by Alt and F4 is destroyed
// with Alt down, its release goes to a window that is gone, and for SDL the game holds Alt until
// it is pressed again: a plain Return would turn full screen on. The hook sees each message just
// read, when the system's key state is the one at that message.
void SDLCALL AtMessage(void*, void*, unsigned int message, Uint64, Sint64) {
  if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN && message != WM_KEYUP &&
      message != WM_SYSKEYUP)
    return;
  constexpr struct {
    int virtual_key;
    int modifier;
  } kModifiers[] = {{VK_LSHIFT, KMOD_LSHIFT},  {VK_RSHIFT, KMOD_RSHIFT}, {VK_LCONTROL, KMOD_LCTRL},
                    {VK_RCONTROL, KMOD_RCTRL}, {VK_LMENU, KMOD_LALT},    {VK_RMENU, KMOD_RALT}};
  int held = SDL_GetModState() & ~(KMOD_SHIFT | KMOD_CTRL | KMOD_ALT);
  for (const auto& m : kModifiers)
    if (GetKeyState(m.virtual_key) & 0x8000) held |= m.modifier;
  SDL_SetModState(static_cast<SDL_Keymod>(held));
}

}  // namespace

void FollowSystemModifiers() { SDL_SetWindowsMessageHook(&AtMessage, nullptr); }

}  // namespace ui
