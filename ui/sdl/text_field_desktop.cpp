/*
 * Hands typing straight to SDL and keeps no state.
 */
#include "ui/sdl/text_field.h"

namespace ui {

void StartTypingAt(const SDL_Rect& area) {
  // Set before input starts, so an input method already knows the place.
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

void StopTyping() { SDL_StopTextInput(); }

}  // namespace ui
