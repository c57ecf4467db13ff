#include <string>
#include <utility>

#include "app/stone_buttons.h"
#include "app/unit1.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {

namespace {

void Cap(std::int32_t& value, std::int32_t limit) {
  if (value > limit) value = limit;
}

std::array<std::int32_t, 13> Values(const GameVars& g) {
  return {g.hp,    g.score,    g.lv,     g.exp,   g.str,  g.kawaii, g.travel,
          g.stage, g.boss_cnt, g.up_exp, g.combo, g.e_hp, g.e_maxhp};
}

// The stock slots of both stone tables in one cache line, which every idle refresh reads.
constexpr auto kStoneSlots = [] {
  std::array<std::uint16_t, 16> slots{};
  for (int i = 0; i < 8; ++i) {
    slots[i] = static_cast<std::uint16_t>(kSummonStones[i].index);
    slots[8 + i] = static_cast<std::uint16_t>(kItemStones[i].index);
  }
  return slots;
}();

std::array<std::uint8_t, 16> Stones(const GameVars& g) {
  std::array<std::uint8_t, 16> stones;
  for (std::size_t i = 0; i < stones.size(); ++i) stones[i] = g.stock[kStoneSlots[i]];
  return stones;
}

}  // namespace

bool TForm1::StatusShown(const StatusInputs& shown) const {
  return shown.values == Values(g) && shown.stones == Stones(g) && shown.p_name == g.p_name &&
         shown.e_name == g.e_name;
}

void TForm1::NoteStatusShown(StatusInputs& shown) const {
  shown.values = Values(g);
  shown.stones = Stones(g);
  shown.p_name = g.p_name;
  shown.e_name = g.e_name;
}

// Asked right after the timer's refresh, whose compare has just found the display showing the
// game: comparing again would repeat it at every tick.
bool TForm1::StatusSettled() const { return status_refreshes_alike_ >= 2; }

void TForm1::ShowStatus() {
  state_l->SetFontColor(g.hp < 10 ? ui::clRed : ui::clBlack);
  if (g.score > g.hi_score) {
    g.hi_score = g.score;
    g.hi_name = g.p_name;
  }
  Cap(g.lv, 99);
  Cap(g.hp, 999);
  Cap(g.str, 99);
  Cap(g.kawaii, 99);
  Cap(g.travel, 99);
  if (StatusShown(status_shown_)) {
    if (status_refreshes_alike_ >= 2) return;
    ++status_refreshes_alike_;
  } else {
    NoteStatusShown(status_shown_);
    status_refreshes_alike_ = 1;
  }
  state_l4->SetCaption(
      // TRANSLATORS: the line under the scene: the enemies left before the boss and the experience
      // that enduring has stored for the next victory. 369 pixels wide.
      ui::FormatText(ui::Tr("STILL BOSS:%1$d / UPexp.:%2$d"), g.boss_cnt, g.up_exp));
  // TRANSLATORS: under the scene, 201 pixels wide.
  score_l->SetCaption(ui::FormatText(ui::Tr("SCORE:%1$d"), g.score));
  // Progress before maximum: the first refresh clamps hp by the design maximum of 100.
  exp_l->SetProgress(g.exp);
  exp_l->SetMaxValue(99);
  hp_l->SetProgress(g.hp);
  hp_l->SetMaxValue(999);
  // The design caption wraps; the status keeps each line in its row, where the gauges expect it.
  state_l->SetFit(ui::LineFit::Keep);
  // TRANSLATORS: the status column, 165 pixels wide: the player's name and stage, level,
  // experience out of 99, hit points, strength, cuteness and journeys. Each line keeps its
  // place: the gauges are drawn under the experience and hit point lines, so no line may wrap.
  state_l->SetCaption(ui::FormatText(ui::Tr("%1$s in STAGE%2$d\r\rLV-->%3$d\rexp-->%4$d/99\r\rHP-->"
                                            "%5$d\r\rSTR-->%6$d\rKAWAII-->%7$d\rTRAVEL-->%8$d"),
                                     g.p_name, g.stage, g.lv, g.exp, g.hp, g.str, g.kawaii,
                                     g.travel));
  // TRANSLATORS: above the score, 201 pixels wide.
  combo_l->SetCaption(ui::FormatText(ui::Tr("COMBO:%1$d"), g.combo));
  // TRANSLATORS: the enemy's line above the scene, 200 pixels wide: its name, then its hit
  // points and their maximum.
  e_state_l->SetCaption(ui::FormatText(ui::Tr("%1$s-->%2$d/%3$d"), g.e_name, g.e_hp, g.e_maxhp));
  e_state2->SetMaxValue(g.e_maxhp);
  e_state2->SetProgress(g.e_hp);
  for (auto [table, cash_in] : {std::pair{&kSummonStones, cga}, {&kItemStones, cgb}}) {
    bool full_set = true;
    for (const StoneButton& stone : *table) {
      ui::TButton* button = this->*stone.button;
      std::uint8_t count = g.stock[stone.index];
      // TRANSLATORS: a stone's button, 113 pixels wide: its name and how many are held.
      button->SetCaption(ui::FormatText(ui::Tr("%1$s,%2$d"), ui::Tr(stone.name), count));
      // A stone lost while its box is open (a death, a cash-in) takes its button along: a
      // count of 0 must never be spent.
      if (count == 0) button->SetVisible(false);
      full_set = full_set && count != 0;
    }
    if (!full_set) cash_in->SetVisible(false);
  }
}

}  // namespace game
