#include "ui/sdl/key_characters.h"
#include "ui/windows_api.h"

namespace ui {
namespace {

// What the virtual key types with the shift state alone, leaving the keyboard's dead key as it is.
char32_t Typed(UINT virtual_key, bool shift, HKL layout) {
  BYTE keys[256] = {};
  if (shift) keys[VK_SHIFT] = 0x80;
  constexpr UINT kKeepKeyboardState = 1u << 2;
  WCHAR typed[4];
  const int count = ToUnicodeEx(virtual_key, MapVirtualKeyExW(virtual_key, MAPVK_VK_TO_VSC, layout),
                                keys, typed, 4, kKeepKeyboardState, layout);
  return count == 1 ? typed[0] : 0;
}

}  // namespace

std::optional<KeyCharacters> KeyCharactersOf(SDL_Window*, SDL_Keycode key) {
  if (key <= 0 || key > 0xffff || (key & SDLK_SCANCODE_MASK) != 0) return std::nullopt;
  const HKL layout = GetKeyboardLayout(0);
  UINT virtual_key = 0;
  if (key >= SDLK_0 && key <= SDLK_9) {
    // SDL names the number row by its place, whatever the layout types there.
    virtual_key = static_cast<UINT>(key);
  } else {
    const SHORT found = VkKeyScanExW(static_cast<WCHAR>(key), layout);
    // Typed only with a modifier, the character is not what SDL named a key by.
    if (found == -1 || (found & 0xff00) != 0) return std::nullopt;
    virtual_key = found & 0xff;
  }
  return KeyCharacters{Typed(virtual_key, false, layout), Typed(virtual_key, true, layout)};
}

}  // namespace ui
