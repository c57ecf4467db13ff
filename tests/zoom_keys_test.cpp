/*
 * Checks which zoom key a key pressed with Ctrl counts as, using a table of made-up key events, so
 * no keyboard, window or installed layout is needed. Each row passes SDL's key name, the Shift
 * state and the layout's two characters to one function and compares the key it returns.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "ui/sdl/sdl_keys.h"

namespace {

using ui::Key;
using ui::KeyCharacters;

// Ctrl and a key, as SDL reports it on each layout (by what the key types without Shift, the
// number row by its digits), with the characters the layout puts on that key.
TEST(ZoomKeysTest, FollowTheCharacterTheKeyTypesInTheLayout) {
  // The rows show an order of choice. The character typed with the current Shift state comes
  // first: German Shift 0 types '=' and gives Plus, though the same key without Shift gives Zero.
  // If that character means no zoom, the key's other one counts: US Shift - types '_', so '-'
  // gives Minus, and French à gives Zero through its '0'.
  const struct {
    const char* what;
    // Decides for the keypad, even when characters are given, and for keys without characters.
    // Otherwise the characters win: SDLK_6 with '-' and '6' gives Minus.
    SDL_Keycode sym;
    bool shift;
    // The character without Shift, then the one with it. Empty when the layout offers none, and
    // then '=' and '-' still zoom by SDL's name while ';' stays Other.
    std::optional<KeyCharacters> characters;
    Key key;
  } cases[] = {
      {"US =", SDLK_EQUALS, false, KeyCharacters{U'=', U'+'}, Key::Plus},
      {"US Shift = types +", SDLK_EQUALS, true, KeyCharacters{U'=', U'+'}, Key::Plus},
      {"US -", SDLK_MINUS, false, KeyCharacters{U'-', U'_'}, Key::Minus},
      {"US Shift - types _: the key's other character", SDLK_MINUS, true, KeyCharacters{U'-', U'_'},
       Key::Minus},
      {"US 0", SDLK_0, false, KeyCharacters{U'0', U')'}, Key::Zero},
      {"US Shift 0", SDLK_0, true, KeyCharacters{U'0', U')'}, Key::Zero},
      {"US ;", SDLK_SEMICOLON, true, KeyCharacters{U';', U':'}, Key::Other},
      {"US a stays select-all", SDLK_a, false, KeyCharacters{U'a', U'A'}, Key::A},
      {"Japanese Shift ; types +", SDLK_SEMICOLON, true, KeyCharacters{U';', U'+'}, Key::Plus},
      {"Japanese ;, the key of +", SDLK_SEMICOLON, false, KeyCharacters{U';', U'+'}, Key::Plus},
      {"Japanese Shift - types =", SDLK_MINUS, true, KeyCharacters{U'-', U'='}, Key::Plus},
      {"Japanese -", SDLK_MINUS, false, KeyCharacters{U'-', U'='}, Key::Minus},
      {"Japanese ^, where US has =", SDLK_CARET, false, KeyCharacters{U'^', U'~'}, Key::Other},
      {"Japanese Shift 0", SDLK_0, true, KeyCharacters{U'0', U'~'}, Key::Zero},
      {"German +", SDLK_PLUS, false, KeyCharacters{U'+', U'*'}, Key::Plus},
      {"German Shift + types *", SDLK_PLUS, true, KeyCharacters{U'+', U'*'}, Key::Plus},
      {"German 0", SDLK_0, false, KeyCharacters{U'0', U'='}, Key::Zero},
      {"German Shift 0 types =", SDLK_0, true, KeyCharacters{U'0', U'='}, Key::Plus},
      {"German ß, where US has -", 0xDF, false, KeyCharacters{U'ß', U'?'}, Key::Other},
      {"German -", SDLK_MINUS, false, KeyCharacters{U'-', U'_'}, Key::Minus},
      {"French à, the key of 0", SDLK_0, false, KeyCharacters{U'à', U'0'}, Key::Zero},
      {"French Shift à types 0", SDLK_0, true, KeyCharacters{U'à', U'0'}, Key::Zero},
      {"French - on the 6 key", SDLK_6, false, KeyCharacters{U'-', U'6'}, Key::Minus},
      {"French Shift 6 types 6", SDLK_6, true, KeyCharacters{U'-', U'6'}, Key::Minus},
      {"French 9 key types ç", SDLK_9, false, KeyCharacters{U'ç', U'9'}, Key::Other},
      {"French =", SDLK_EQUALS, false, KeyCharacters{U'=', U'+'}, Key::Plus},
      {"French _ on the 8 key", SDLK_8, false, KeyCharacters{U'_', U'8'}, Key::Other},
      {"keypad plus on any layout", SDLK_KP_PLUS, false, std::nullopt, Key::Plus},
      {"keypad minus", SDLK_KP_MINUS, true, std::nullopt, Key::Minus},
      {"keypad 0, or Insert without Num Lock", SDLK_KP_0, false, std::nullopt, Key::Zero},
      {"the keypad goes by SDL's name", SDLK_KP_0, false, KeyCharacters{U'0', U'0'}, Key::Zero},
      {"without the layout, SDL's =", SDLK_EQUALS, false, std::nullopt, Key::Plus},
      {"without the layout, SDL's -", SDLK_MINUS, true, std::nullopt, Key::Minus},
      {"without the layout, SDL's ;", SDLK_SEMICOLON, true, std::nullopt, Key::Other},
      {"F11 is no character", SDLK_F11, false, std::nullopt, Key::F11},
  };
  // A failed row does not stop the loop, so one run reports every wrong row by its description.
  for (const auto& c : cases)
    EXPECT_EQ(ui::KeyWithCtrlOf(c.sym, c.shift, c.characters), c.key) << c.what;
}

}  // namespace
