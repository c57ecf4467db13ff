#pragma once

#include <SDL.h>

#include <optional>

#include "ui/backend.h"
#include "ui/sdl/key_characters.h"

namespace ui {

// The key SDL reports, by the name SDL gives it.
Key KeyOf(SDL_Keycode sym);

// A key pressed with Ctrl, where the zoom's keys are whatever types '+' or '=', '-' and '0' in
// the layout: the character typed with the Shift held, else the key's other one, so that a key
// that carries a zoom's character on either level works with or without Shift. Without the
// layout's characters, and on the keypad, the key goes by SDL's name.
Key KeyWithCtrlOf(SDL_Keycode sym, bool shift, std::optional<KeyCharacters> characters);

}  // namespace ui
