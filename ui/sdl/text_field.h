#pragma once

#include <SDL.h>

namespace ui {

// Where the player types into the game: on the desktop SDL's own text input; on the page also a
// text field of the browser's over the edit box, which brings up a phone's keyboard and takes an
// input method's composition, and hands what it takes to SDL as typed text.
void StartTypingAt(const SDL_Rect& area);
void StopTyping();

}  // namespace ui
