/*
 * Plays the enemy's half of a round. One draw picks a heal, which ends the turn at once, or a
 * critical hit, a miss, a hit for a share of the player's points or a plain hit. After an attack
 * Judge settles any death before the commands are enabled again.
 */
#include <string>

#include "app/unit1.h"
#include "state/saturate.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {

void TForm1::EnemyTurn() {
  // TRANSLATORS: the enemy's name; seventeen marks follow it one by one.
  SetMessage(ui::FormatText(ui::Tr("敵・%1$sの攻撃!!"), g.e_name));
  AppendMarks(ui::Tr("＞"), 17);
  Pause(1);
  // At level 10 a draw of 4 gives 4 + 30 + 1 = 35.
  std::int32_t damage =
      Saturate(std::int64_t{random.Random(SaturatingAdd(g.e_lv, 1))} + 3LL * g.e_lv + 1);
  const std::int32_t outcome = random.Random(20);
  if (outcome == 3) {
    const std::int32_t heal = Saturate(std::int64_t{random.Random(3)} + g.e_maxhp / 3);
    SetMessage(ui::Tr("敵は【原石】を使った!!"));
    Pause(1);
    // TRANSLATORS: the hit points the enemy healed.
    AddLine(ui::FormatText(ui::Tr("HPを%1$d回復させた"), heal));
    g.e_hp = SaturatingAdd(g.e_hp, heal);
    if (g.e_hp > g.e_maxhp) g.e_hp = g.e_maxhp;
    ShowStatus();
    Pause(2);
    return;
  }
  if (outcome == 0) {
    SetMessage(ui::Tr("クリティカル!!"));
    Pause(2);
    damage = Saturate(2LL * damage);
  } else if (outcome == 1) {
    SetMessage(ui::Tr("Miss!!"));
    Pause(2);
  } else if (outcome == 2) {
    SetMessage(ui::Tr("＞【マジカル】"));
    Pause(2);
    // Whole division: 3 points or fewer lose nothing, so this hit cannot kill.
    damage = g.hp / 4;
  }
  if (outcome != 1) {
    SetMessage(ui::FormatText(ui::Tr("%1$dダメージ食らった!!"), damage));
    g.hp = SaturatingAdd(g.hp, -std::int64_t{damage});
    Flash(ui::clRed, 16);
    ShowStatus();
    Pause(2);
  }
  Judge();
  if (g.hp > 0 && g.e_hp > 0) EnableCommands();
}

}  // namespace game
