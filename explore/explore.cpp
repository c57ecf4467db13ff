/*
 * Decides what a click on b0 leads to: a first draw sends most clicks straight to battle, and a
 * second picks a find, an event or, failing those, a battle after all. The helpers work on the
 * form they are given, changing its message, picture and g directly.
 */
#include <string>

#include "app/unit1.h"
#include "state/saturate.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {

namespace {

void FindStone(TForm1& f, const char* message, int index) {
  f.SetMessage(ui::Tr(message));
  // The count comes before the picture, so a missing picture still leaves the stone found.
  AddStone(f.g.stock[index]);
  f.ShowScene("trager.bmp");
}

void FindNothing(TForm1& f) {
  f.SetMessage(ui::Tr("なにも発見できず。"));
  f.ShowScene("0.bmp");
}

void HealingTune(TForm1& f) {
  f.ShowScene("m.bmp");
  f.SetMessage(ui::Tr("回復のマーチが聞こえる、ラッタカ！"));
  f.Pause(1);
  // At level 3 a draw of 4 heals 4 + 15 + 5 = 24.
  const std::int32_t n = Saturate(f.random.Random(10) + 5LL * f.g.lv + 5);
  f.AddLine(ui::FormatText(ui::Tr("ＨＰが%1$d回復！"), n));
  f.g.hp = SaturatingAdd(f.g.hp, n);
  f.Repaint();
}

void PumpkinGamble(TForm1& f) {
  f.ShowScene("p1.bmp");
  f.SetMessage(ui::Tr("パンプキンが現れた!!"));
  f.Pause(1);
  const ui::ModalResult answer =
      // TRANSLATORS: the pumpkin's question, in its own broken speech: heads gives 100 hit
      // points, tails leaves one.
      f.App().MessageDlgYesNo(ui::Tr("カケするか？コインが表ならHP+100、裏ならHP1ダ\rするカ？"));
  f.PlaySe("1.wav");
  // Any answer but No takes the bet.
  if (answer == ui::ModalResult::No) {
    f.SetMessage(ui::Tr("もったいナーイ\rパンプキンはさっていった..."));
    return;
  }
  if (f.random.Random(2) == 0) {
    f.SetMessage(ui::Tr("裏!!!\rHPが1になってしまった････"));
    f.g.hp = 1;
  } else {
    f.SetMessage(ui::Tr("表!!!\rHP+100!!"));
    f.g.hp = SaturatingAdd(f.g.hp, 100);
  }
}

// Shows its scene and messages but changes nothing in g.
void PixieBomb(TForm1& f) {
  f.ShowScene("p2.bmp");
  f.SetMessage(ui::Tr("島の妖精たちが集結した!!"));
  f.Pause(1);
  f.AddLine(ui::Tr("ピクシーボムによって島の一部が崩壊した!!"));
  f.Pause(1);
}

}  // namespace

void TForm1::b0Click() {
  PlaySe("3.wav");
  if (random.Random(8) != 0) return StartBattle();
  const int v = random.Random(28);
  if (v <= 9) return FindStone(*this, ui::Translatable("【緋石】を発見した!!"), 105);
  if (v <= 13) return FindStone(*this, ui::Translatable("【羽石】を発見した!!"), 106);
  if (v == 14) return FindStone(*this, ui::Translatable("【月石】を発見した!!"), 107);
  if (v <= 16) return FindNothing(*this);
  if (v <= 18) return FindStone(*this, ui::Translatable("海の【召喚石】を発見した!!"), 5);
  if (v == 19) return FindStone(*this, ui::Translatable("月の【召喚石】を発見した!!"), 6);
  if (v == 20) return FindStone(*this, ui::Translatable("太陽の【召喚石】を発見した!!"), 7);
  // This test must stay above the next one, which would otherwise take 25 for the tune. The tune
  // is left with 21 to 24 and 26, and 27 alone reaches the last draw.
  if (v == 25) return g.hp > 50 ? PumpkinGamble(*this) : PixieBomb(*this);
  if (v <= 26) return HealingTune(*this);
  if (random.Random(15) == 0)
    return FindStone(*this, ui::Translatable("なんと【天石】を発見した!!"), 108);
  StartBattle();
}

void TForm1::StartBattle() {
  g.battle_f = true;
  g.travel = SaturatingAdd(g.travel, 1);
  EnableCommands();
  b0->SetVisible(false);
  // These repairs come before NewEnemy, which works out the enemy's level and hit points from g.lv
  // and may let the enemy strike at once.
  if (g.hp <= 0) g.hp = 50;
  if (g.combo <= 0) g.combo = 1;
  if (g.lv <= 0) {
    g.lv = 1;
    g.exp = 0;
  }
  NewEnemy();
  ShowStatus();
}

}  // namespace game
