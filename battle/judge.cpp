#include <string>

#include "app/unit1.h"
#include "ui/translation.h"

namespace game {

void TForm1::Judge() {
  // Death first: a blow that fells both sides is a death, with no reward.
  if (g.hp <= 0) return Die();
  if (g.e_hp <= 0) return Win();
}

void TForm1::Die() {
  ShowStatus();
  SetMessage("");
  // TRANSLATORS: the player's scream at death; its last eleven characters appear one by one.
  AppendCry(ui::Tr("ぎゃあああああああああああ"), 11);
  Append("!!");
  // The red stays: the scene is not restored.
  cg->Canvas().BrushColor = ui::clRed;
  cg->Canvas().Rectangle(0, 0, 200, 300);
  Repaint();
  App().Sleep(g.wait);
  SetMessage(ui::Tr("死亡!!"));
  g.combo = 1;
  if (random.Random(8) == 0) {
    Pause(2);
    ShowScene("angel.bmp");
    SetMessage(ui::Tr("伝説勇者グージーグージーが現れ、黄泉より復活させてくれた!!"));
    g.hp = 10;
  } else {
    g.score = 0;
    g.hp = 0;
    g.lv = 1;
    g.travel = 0;
    g.exp = 0;
    g.str = 0;
    for (int first : {1, 101})
      for (int index = first; index < first + 8; ++index)
        if (random.Random(2) == 0) g.stock[index] = 0;
    SaveData();
  }
  DisableCommands();
  g.battle_f = false;
}

}  // namespace game
