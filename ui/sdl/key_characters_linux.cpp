#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include "ui/sdl/key_characters.h"

namespace ui {
namespace {

// The keysym of a character: Latin-1's are its code, the rest are Unicode's with a mark. The older
// keysyms of other scripts are missed, and no key that types a zoom's character types only those.
KeySym KeysymOf(char32_t c) { return c < 0x100 ? KeySym{c} : KeySym{0x01000000u | c}; }

char32_t CharacterOf(KeySym keysym) {
  if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff))
    return static_cast<char32_t>(keysym);
  if ((keysym & 0xff000000u) == 0x01000000u) return static_cast<char32_t>(keysym & 0x00ffffffu);
  return 0;
}

// A key with fewer groups than the one in use types its first group's, as the server wraps it.
KeySym KeysymAt(Display* display, KeyCode code, int group, int level) {
  const KeySym keysym = XkbKeycodeToKeysym(display, code, group, level);
  return keysym == NoSymbol && group > 0 ? XkbKeycodeToKeysym(display, code, 0, level) : keysym;
}

}  // namespace

// SDL's key event does not carry the X key code; the key is the one whose first level SDL named,
// or for a digit the one that carries it on either level.
std::optional<KeyCharacters> KeyCharactersOf(SDL_Window* window, SDL_Keycode key) {
  if (window == nullptr || key <= 0 || (key & SDLK_SCANCODE_MASK) != 0) return std::nullopt;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  Display* display = info.info.x11.display;
  XkbStateRec state;
  const int group = XkbGetState(display, XkbUseCoreKbd, &state) == Success ? state.group : 0;
  int first = 0, last = 0;
  XDisplayKeycodes(display, &first, &last);
  const KeySym named = KeysymOf(static_cast<char32_t>(key));
  const int levels = key >= SDLK_0 && key <= SDLK_9 ? 2 : 1;
  for (int level = 0; level < levels; ++level)
    for (int code = first; code <= last; ++code)
      if (KeysymAt(display, static_cast<KeyCode>(code), group, level) == named)
        return KeyCharacters{CharacterOf(KeysymAt(display, static_cast<KeyCode>(code), group, 0)),
                             CharacterOf(KeysymAt(display, static_cast<KeyCode>(code), group, 1))};
  return std::nullopt;
}

}  // namespace ui
