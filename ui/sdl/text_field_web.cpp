#include <emscripten.h>

#include <initializer_list>

#include "ui/sdl/text_field.h"

namespace ui {
namespace {

// The page's field (web/pre.js), placed over the area in the canvas's pixels.
EM_JS(void, FocusTextField, (int x, int y, int width, int height),
      { Module.focusTextField(x, y, width, height); });
EM_JS(void, BlurTextField, (), { Module.blurTextField(); });

void Push(Uint32 type, const char* utf8) {
  SDL_Event event{};
  event.type = type;
  SDL_Window* focus = SDL_GetKeyboardFocus();
  const Uint32 window = focus ? SDL_GetWindowID(focus) : 0;
  if (type == SDL_TEXTINPUT) {
    event.text.windowID = window;
    SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  } else {
    event.edit.windowID = window;
    SDL_strlcpy(event.edit.text, utf8, sizeof event.edit.text);
    event.edit.start = static_cast<Sint32>(SDL_utf8strlen(utf8));
  }
  SDL_PushEvent(&event);
}

// A key a phone's keyboard gives only as an edit of the field.
void PushKey(SDL_Keycode key) {
  SDL_Window* focus = SDL_GetKeyboardFocus();
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = focus ? SDL_GetWindowID(focus) : 0;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&event);
  }
}

}  // namespace

void StartTypingAt(const SDL_Rect& area) {
  SDL_StartTextInput();
  FocusTextField(area.x, area.y, area.w, area.h);
}

void StopTyping() {
  BlurTextField();
  SDL_StopTextInput();
}

}  // namespace ui

// What the page's field took that SDL's keys did not bring: a phone keyboard's text, an input
// method's composition and what it committed.
extern "C" EMSCRIPTEN_KEEPALIVE void moss_typed(const char* utf8) { ui::Push(SDL_TEXTINPUT, utf8); }
extern "C" EMSCRIPTEN_KEEPALIVE void moss_composing(const char* utf8) {
  ui::Push(SDL_TEXTEDITING, utf8);
}
extern "C" EMSCRIPTEN_KEEPALIVE void moss_backspace() { ui::PushKey(SDLK_BACKSPACE); }
