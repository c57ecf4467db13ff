/*
 * Passes text to and from SDL's clipboard, turning a failed set into an exception.
 */
#include <SDL.h>

#include <stdexcept>

#include "ui/sdl/clipboard.h"

namespace ui {

void SetClipboard(const std::string& utf8) {
  if (SDL_SetClipboardText(utf8.c_str()) != 0)
    throw std::runtime_error(std::string("SDL_SetClipboardText: ") + SDL_GetError());
}

std::string Clipboard() {
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  // After the copy, since SDL allocated the text.
  SDL_free(text);
  return result;
}

}  // namespace ui
