/*
 * Button handlers that write straight into the game's variables: one puts the progress back to its
 * start and saves at once, the others raise the stock or the level without saving.
 */
#include "app/unit1.h"
#include "state/saturate.h"

namespace game {

void TForm1::Button1Click() {
  PlaySe("5.wav");
  g.lv = 1;
  g.exp = 0;
  g.hp = 50;
  g.str = 0;
  g.kawaii = 0;
  g.stage = 1;
  g.boss_cnt = 0;
  g.travel = 0;
  g.hi_score = 0;
  g.hi_name.clear();
  g.stock.fill(0);
  SaveData();
}

void TForm1::BitBtn1Click() {
  PlaySe("5.wav");
  // Counts are set, not added: a second press changes nothing, and a larger stock drops to the
  // number here. Indexes 8 and 108 keep what they had.
  for (auto [index, count] : {std::pair{1, 1},
                              {2, 2},
                              {3, 1},
                              {4, 1},
                              {101, 1},
                              {102, 1},
                              {103, 1},
                              {104, 1},
                              {106, 2},
                              {105, 2},
                              {5, 1},
                              {6, 1},
                              {7, 1},
                              {107, 2}})
    g.stock[index] = static_cast<std::uint8_t>(count);
}

void TForm1::Button3Click() { g.lv = SaturatingAdd(g.lv, 1); }

}  // namespace game
