#include "ui/sdl/key_characters.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using ui::KeyCharacters;

// What the keyboard layout puts on the keys SDL names, on the US layout the tests run with.
TEST(KeyCharactersTest, ComeFromTheLayoutWithAndWithoutShift) {
  const struct {
    SDL_Keycode key;
    std::optional<KeyCharacters> characters;
  } cases[] = {
      {SDLK_EQUALS, KeyCharacters{U'=', U'+'}},
      {SDLK_MINUS, KeyCharacters{U'-', U'_'}},
      {SDLK_0, KeyCharacters{U'0', U')'}},
      {SDLK_SEMICOLON, KeyCharacters{U';', U':'}},
      {SDLK_a, KeyCharacters{U'a', U'A'}},
      {SDLK_KP_PLUS, std::nullopt},
      {SDLK_F11, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::KeyCharactersOf(nullptr, c.key), c.characters) << c.key;
}

}  // namespace
