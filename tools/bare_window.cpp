// The yardstick for the game's start-up: the least an SDL2 + SDL2_ttf program does to show a
// window of the game's size with one line of Japanese in it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bare_window FONT_FILE\n");
    return 2;
  }
  // Else the window surface goes through an OpenGL renderer, which no small program wants.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
  SDL_Window* window =
      SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 370, 410, 0);
  TTF_Font* font = TTF_OpenFont(argv[1], 16);
  if (!window || !font) return 1;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x80, 0xFF, 0x80));
  SDL_Surface* line =
      TTF_RenderUTF8_Blended(font, "妖精島に住む妖精達を捕獲せよ！", {0, 0, 0, 255});
  SDL_Rect at{8, 8, 0, 0};
  SDL_BlitSurface(line, nullptr, surface, &at);
  SDL_FreeSurface(line);
  SDL_UpdateWindowSurface(window);
  for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
      SDL_UpdateWindowSurface(window);
  }
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
