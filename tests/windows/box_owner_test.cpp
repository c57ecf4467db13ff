#include "ui/sdl/box_owner.h"

#include <gtest/gtest.h>

#include "ui/windows_api.h"
// After the macros are undone: it includes windows.h, once.
#include <SDL_syswm.h>

namespace {

HWND Handle(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) ? info.info.win.window : nullptr;
}

class BoxOwnerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    game_ = Make("game");
    box_ = Make("box");
    error_ = Make("error");
    ASSERT_TRUE(game_ && box_ && error_) << SDL_GetError();
  }
  void TearDown() override {
    for (SDL_Window* window : {error_, box_, game_})
      if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  static SDL_Window* Make(const char* title) {
    return SDL_CreateWindow(title, 0, 0, 120, 80, SDL_WINDOW_HIDDEN);
  }

  SDL_Window* game_ = nullptr;
  SDL_Window* box_ = nullptr;
  SDL_Window* error_ = nullptr;
};

// A box over a box: each window under the top one takes no input until the one above it goes.
TEST_F(BoxOwnerTest, EachWindowUnderABoxTakesInputAgainWhenTheBoxGoes) {
  ui::KeepBoxAbove(box_, game_);
  EXPECT_EQ(GetWindow(Handle(box_), GW_OWNER), Handle(game_));
  EXPECT_FALSE(IsWindowEnabled(Handle(game_)));
  ui::KeepBoxAbove(error_, box_);
  EXPECT_EQ(GetWindow(Handle(error_), GW_OWNER), Handle(box_));
  EXPECT_FALSE(IsWindowEnabled(Handle(box_)));

  ui::ReleaseBoxOwner(error_);
  EXPECT_TRUE(IsWindowEnabled(Handle(box_)));
  EXPECT_FALSE(IsWindowEnabled(Handle(game_)));
  ui::ReleaseBoxOwner(box_);
  EXPECT_TRUE(IsWindowEnabled(Handle(game_)));
  // The game's own window has no owner to give back.
  ui::ReleaseBoxOwner(game_);
  EXPECT_TRUE(IsWindowEnabled(Handle(game_)));
}

}  // namespace
