#include "ui/sdl/key_characters.h"

namespace ui {

// SDL's page driver names keys by the US layout's codes and hands on nothing of the browser's
// layout, so the key's own name is all there is.
std::optional<KeyCharacters> KeyCharactersOf(SDL_Window*, SDL_Keycode) { return std::nullopt; }

}  // namespace ui
