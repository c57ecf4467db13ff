/*
 * Maps SDL keycodes to our keys by a fixed table, which a press with Ctrl reaches only after the
 * key's layout characters have failed to name a zoom key.
 */
#include "ui/sdl/sdl_keys.h"

namespace ui {
namespace {

// Other means that the character is no zoom key's, so the caller goes on looking.
Key ZoomKeyTyping(char32_t c) {
  switch (c) {
    case U'+':
    case U'=':
      return Key::Plus;
    case U'-':
      return Key::Minus;
    case U'0':
      return Key::Zero;
    default:
      return Key::Other;
  }
}

}  // namespace

Key KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_a:
      return Key::A;
    case SDLK_c:
      return Key::C;
    case SDLK_v:
      return Key::V;
    case SDLK_x:
      return Key::X;
    case SDLK_y:
      return Key::Y;
    case SDLK_n:
      return Key::N;
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::Minus;
    case SDLK_0:
    case SDLK_KP_0:
      return Key::Zero;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::Other;
  }
}

Key KeyWithCtrlOf(SDL_Keycode sym, bool shift, std::optional<KeyCharacters> characters) {
  // The mask bit marks keycodes made from a scancode, such as arrows and F11, which stand for no
  // character.
  if (!characters || (sym & SDLK_SCANCODE_MASK) != 0) return KeyOf(sym);
  const char32_t typed = shift ? characters->shifted : characters->plain;
  const char32_t other = shift ? characters->plain : characters->shifted;
  // The order decides when both levels match: with '0' plain and '=' shifted, Ctrl gives Zero and
  // Ctrl+Shift gives Plus.
  for (char32_t c : {typed, other})
    if (const Key zoom = ZoomKeyTyping(c); zoom != Key::Other) return zoom;
  // Ctrl+C ends here, as neither 'c' nor 'C' zooms.
  return KeyOf(sym);
}

}  // namespace ui
