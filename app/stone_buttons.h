#pragma once

#include <array>

#include "app/unit1.h"

namespace game {

// A stone's button: its name at design and before its count, and the count it shows in stock.
struct StoneButton {
  ui::TButton* TForm1::*button;
  const char* control;
  const char* name;
  int index;
};

inline constexpr std::array<StoneButton, 8> kSummonStones{{
    {&TForm1::s1, "s1", "くちべに", 1},
    {&TForm1::s2, "s2", "聖獣アウラ", 2},
    {&TForm1::s3, "s3", "知恵の実", 3},
    {&TForm1::s4, "s4", "フェニックス", 4},
    {&TForm1::s5, "s5", "海赤ちゃん", 5},
    {&TForm1::s6, "s6", "月子供", 6},
    {&TForm1::s7, "s7", "太陽少女", 7},
    {&TForm1::s8, "s8", "ｸﾞｰｼﾞｰｸﾞｰｼﾞｰ", 8},
}};

inline constexpr std::array<StoneButton, 8> kItemStones{{
    {&TForm1::i1, "i1", "原石", 101},
    {&TForm1::i2, "i2", "隕石", 102},
    {&TForm1::i3, "i3", "魔石", 103},
    {&TForm1::i4, "i4", "竜王石", 104},
    {&TForm1::i5, "i5", "緋石", 105},
    {&TForm1::i6, "i6", "羽石", 106},
    {&TForm1::i7, "i7", "月石", 107},
    {&TForm1::i8, "i8", "天石", 108},
}};

}  // namespace game
