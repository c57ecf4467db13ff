#pragma once

#include <array>

#include "app/unit1.h"
#include "ui/translatable.h"

namespace game {

// A stone's button: its name at design and before its count, and the count it shows in stock.
struct StoneButton {
  ui::TButton* TForm1::*button;
  const char* control;
  const char* name;
  int index;
};

inline constexpr std::array<StoneButton, 8> kSummonStones{{
    // TRANSLATORS: a summon stone's name on its button; with its count (",255") it fits in
    // 107 pixels.
    {&TForm1::s1, "s1", ui::Translatable("くちべに"), 1},
    {&TForm1::s2, "s2", ui::Translatable("聖獣アウラ"), 2},
    {&TForm1::s3, "s3", ui::Translatable("知恵の実"), 3},
    {&TForm1::s4, "s4", ui::Translatable("フェニックス"), 4},
    {&TForm1::s5, "s5", ui::Translatable("海赤ちゃん"), 5},
    {&TForm1::s6, "s6", ui::Translatable("月子供"), 6},
    {&TForm1::s7, "s7", ui::Translatable("太陽少女"), 7},
    {&TForm1::s8, "s8", ui::Translatable("ｸﾞｰｼﾞｰｸﾞｰｼﾞｰ"), 8},
}};

inline constexpr std::array<StoneButton, 8> kItemStones{{
    // TRANSLATORS: an item stone's name on its button; with its count (",255") it fits in
    // 107 pixels.
    {&TForm1::i1, "i1", ui::Translatable("原石"), 101},
    {&TForm1::i2, "i2", ui::Translatable("隕石"), 102},
    {&TForm1::i3, "i3", ui::Translatable("魔石"), 103},
    {&TForm1::i4, "i4", ui::Translatable("竜王石"), 104},
    {&TForm1::i5, "i5", ui::Translatable("緋石"), 105},
    {&TForm1::i6, "i6", ui::Translatable("羽石"), 106},
    {&TForm1::i7, "i7", ui::Translatable("月石"), 107},
    {&TForm1::i8, "i8", ui::Translatable("天石"), 108},
}};

}  // namespace game
