/*
 * Plays the enemy's turn: one draw out of 20 picks a heal, a critical hit, a miss, a strike for a
 * quarter of hp or, for the other 16 values, a plain hit. The heal ends the turn at once; the rest
 * go on to Judge.
 */
#include <string>

#include "app/unit1.h"
#include "state/saturate.h"

namespace game {

void TForm1::EnemyTurn() {
  SetMessage("敵・" + g.e_name + "の攻撃!!");
  AppendMarks("＞", 17);
  Pause(1);
  // From 3 * e_lv + 1 to 4 * e_lv + 1: e_lv 2 gives 7 to 9.
  std::int32_t damage =
      Saturate(std::int64_t{random.Random(SaturatingAdd(g.e_lv, 1))} + 3LL * g.e_lv + 1);
  const std::int32_t outcome = random.Random(20);
  if (outcome == 3) {
    const std::int32_t heal = Saturate(std::int64_t{random.Random(3)} + g.e_maxhp / 3);
    SetMessage("敵は【原石】を使った!!");
    Pause(1);
    AddLine("HPを" + std::to_string(heal) + "回復させた");
    g.e_hp = SaturatingAdd(g.e_hp, heal);
    if (g.e_hp > g.e_maxhp) g.e_hp = g.e_maxhp;
    ShowStatus();
    Pause(2);
    return;
  }
  if (outcome == 0) {
    SetMessage("クリティカル!!");
    Pause(2);
    damage = Saturate(2LL * damage);
  } else if (outcome == 1) {
    SetMessage("Miss!!");
    Pause(2);
  } else if (outcome == 2) {
    SetMessage("＞【マジカル】");
    Pause(2);
    // Replaces the drawn damage. Rounded down, it cannot bring hp to 0: 3 / 4 takes nothing.
    damage = g.hp / 4;
  }
  if (outcome != 1) {
    SetMessage(std::to_string(damage) + "ダメージ食らった!!");
    g.hp = SaturatingAdd(g.hp, -std::int64_t{damage});
    Flash(ui::clRed, 16);
    ShowStatus();
    Pause(2);
  }
  Judge();
  if (g.hp > 0 && g.e_hp > 0) EnableCommands();
}

}  // namespace game
