#include <string>

#include "app/unit1.h"
#include "state/saturate.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {

void TForm1::b1Click() {
  PlaySe("1.wav");
  // TRANSLATORS: the player's name; fifteen marks follow it one by one.
  SetMessage(ui::FormatText(ui::Tr("%1$sの攻撃わっしょい"), g.p_name));
  // TRANSLATORS: a mark repeated one by one after an attack's line.
  AppendMarks(ui::Tr("＞"), 15);
  Pause(1);
  std::int32_t damage = Saturate(std::int64_t{random.Random(SaturatingAdd(g.e_lv, 1))} +
                                 std::int64_t{g.lv} + 1 + g.str);
  const std::int32_t outcome = random.Random(20);
  if (outcome == 0) {
    SetMessage(ui::Tr("クリティカル!!"));
    Pause(2);
    damage = Saturate(2LL * damage + 5);
  }
  if (outcome == 1) {
    SetMessage(ui::Tr("Miss!!"));
    Pause(2);
    ShowStatus();
  } else {
    SetMessage(ui::FormatText(ui::Tr("%1$dダメージ与えた!!"), damage));
    g.e_hp = SaturatingAdd(g.e_hp, -std::int64_t{damage});
    Flash(ui::clBlack, 21);
    ShowStatus();
    Pause(2);
  }
  Judge();
  if (g.hp > 0 && g.e_hp > 0) EnemyTurn();
}

void TForm1::b3Click() {
  PlaySe("binta.wav");
  const std::int32_t gain = random.Random(3) + 4;
  // TRANSLATORS: the experience that enduring stores for the next victory.
  SetMessage(ui::FormatText(ui::Tr("取得予定経験知が%1$dｕｐ！！"), gain));
  g.up_exp = SaturatingAdd(g.up_exp, gain);
  ShowStatus();
  Pause(2);
  Judge();
  if (g.hp > 0 && g.e_hp > 0) EnemyTurn();
}

void TForm1::b6Click() {
  if (random.Random(2) != 0) {
    PlaySe("1.wav");
    SetMessage(ui::Tr("負け犬か！逃がさない！"));
    Pause(2);
    EnemyTurn();
    return;
  }
  PlaySe("0.wav");
  SetMessage(ui::FormatText(ui::Tr("逃げる勝ちさ！\r%1$sは逃げた..."), g.p_name));
  DisableCommands();
  ShowScene("0.bmp");
  g.hp = SaturatingAdd(g.hp, 15LL * g.lv);
  g.score -= g.score / 5;
  g.battle_f = false;
}

}  // namespace game
