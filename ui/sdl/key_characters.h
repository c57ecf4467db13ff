#pragma once

#include <SDL.h>

#include <optional>

namespace ui {

// What a key types in a keyboard layout, without Shift and with it; 0 for no character.
struct KeyCharacters {
  char32_t plain = 0;
  char32_t shifted = 0;
  bool operator==(const KeyCharacters&) const = default;
};

// The characters of the key SDL reports as `key` in the layout the keyboard has now. SDL names a
// character key by what it types without Shift, and the number row by its digits whatever it types,
// so what a key types has to come from the system; nothing where the system cannot tell.
std::optional<KeyCharacters> KeyCharactersOf(SDL_Window* window, SDL_Keycode key);

}  // namespace ui
