#include "ui/sdl/system_modifiers.h"

#include <gtest/gtest.h>

#include "ui/windows_api.h"
// After the macros are undone: it includes windows.h, once.
#include <SDL.h>
#include <SDL_syswm.h>

namespace {

// SDL still counts Alt and Ctrl as held, as after a box closed by Alt and F4 took their release
// with it; the system holds neither when Return comes.
TEST(SystemModifiersTest, AKeyComesWithTheModifiersTheSystemHoldsAtIt) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("keys", 0, 0, 120, 80, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  ui::FollowSystemModifiers();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_SetModState(static_cast<SDL_Keymod>(KMOD_LALT | KMOD_LCTRL));
  constexpr LPARAM kReturnScanCode = 0x1c;
  PostMessageW(info.info.win.window, WM_KEYDOWN, VK_RETURN, 1 | (kReturnScanCode << 16));
  SDL_PumpEvents();
  SDL_Event e{};
  bool pressed = false;
  while (!pressed && SDL_PollEvent(&e) == 1) pressed = e.type == SDL_KEYDOWN;
  ASSERT_TRUE(pressed);
  EXPECT_EQ(e.key.keysym.sym, SDLK_RETURN);
  EXPECT_EQ(e.key.keysym.mod & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT), KMOD_NONE);
  SDL_SetWindowsMessageHook(nullptr, nullptr);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
