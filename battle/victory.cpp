/*
 * Plays out a won battle: the enemy's cry, then the rewards, written into g step by step between
 * pauses and redraws. Experience comes before the level check that depends on it, then two
 * separate draws may give an item and a stone. The level, boss, rarity and stored experience of
 * the fallen enemy must still be in g when Win runs, as the rewards are worked out from them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "state/saturate.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"
#include "ui/utf8.h"

namespace game {

namespace {

// The chance of a stone drop is 1 in the bracket's number.
std::int32_t DropChance(std::int32_t lv) {
  if (lv <= 5) return 3;
  if (lv <= 9) return 4;
  if (lv <= 14) return 5;
  if (lv <= 19) return 7;
  if (lv <= 29) return 10;
  return 20;
}

// A stone is taken when the draw is at most last_draw; index is its place in g.stock, and line
// stays untranslated until it is shown.
struct Drop {
  std::int32_t last_draw;
  int index;
  const char* line;
};

// Rows must rise by last_draw, as the first match wins: 0 to 6 give 101, 7 to 9 give 102, 10 and
// 11 give 103, and 12 gives 104.
constexpr Drop kDrops[] = {
    {6, 101, ui::Translatable("【原石】を見つけた!!")},
    {9, 102, ui::Translatable("【隕石】を見つけた!!")},
    {11, 103, ui::Translatable("【魔石】を見つけた!!")},
    {12, 104, ui::Translatable("【竜王石】を見つけた!!")},
};

}  // namespace

void TForm1::Win() {
  bak2->LoadFromFile(CgPath("99.bmp"));
  ShowStatus();
  const std::vector<std::string> cry =
      // TRANSLATORS: the enemy's cry as it falls; its last eleven characters appear one by one.
      ui::Utf8SplitLast(ui::Tr("くしゃあああああああああああ"), 11);
  SetMessage(cry[0]);
  for (std::size_t i = 1; i < cry.size(); ++i) {
    Append(cry[i]);
    RedrawScene();
    App().Sleep(5);
    Repaint();
    DrawDoubled(*bak2);
    App().Sleep(5);
    Repaint();
  }
  Append("!!");
  Pause(1);
  ShowStatus();

  // Just the last digit of the enemy's level counts: level 23 with a draw of 4 gives 4 + 3 + 1 =
  // 8.
  std::int32_t gained = random.Random(10) + g.e_lv % 10 + 1;
  if (g.e_lv > g.lv) {
    AddScore(5);
    gained += 5;
  }
  SetMessage(ui::Tr("倒した！"));
  AddScore(10);
  g.combo = std::min(SaturatingAdd(g.combo, 1), 999);
  // TRANSLATORS: a mark repeated one by one after a victory's line.
  AppendMarks(ui::Tr("！"), 17);

  // NewEnemy sets the counter to -1 for a boss and adds one for the next enemy, so the mark lasts
  // for this battle alone.
  const bool boss = g.boss_cnt == -1;
  if (boss) {
    App().ShowMessage(ui::Tr("ステージｕｐ！！"));
    PlaySe("1.wav");
    g.stage = SaturatingAdd(g.stage, 1);
    gained += 20;
    AddScore(50);
  }
  if (g.ex_f == 1) {
    gained += 20;
    AddScore(30);
  }
  if (boss || g.ex_f == 1) {
    SetMessage(ui::Tr("\rHP+10!!!"));
    g.hp = SaturatingAdd(g.hp, 10);
    ShowStatus();
    Pause(1);
  }

  SetMessage(ui::FormatText(ui::Tr("経験知%1$dＧｅｔ!!"), gained));
  g.exp = SaturatingAdd(g.exp, gained);
  Repaint();
  ShowStatus();
  App().Sleep(g.wait);
  // TRANSLATORS: the experience stored by enduring, won on top.
  if (g.up_exp != 0) SetMessage(ui::FormatText(ui::Tr("さらに経験知%1$dＧｅｔ!!"), g.up_exp));
  g.exp = SaturatingAdd(g.exp, g.up_exp);
  Repaint();
  ShowStatus();
  App().Sleep(g.wait);
  g.battle_f = false;

  if (g.exp >= 100) {
    AddLine(ui::Tr("LVUP!!!"));
    App().Sleep(g.wait);
    g.lv = SaturatingAdd(g.lv, 1);
    // Experience past 100 is not carried over: 130 raises one level and leaves 0.
    g.exp = 0;
    ShowStatus();
    g.hp = SaturatingAdd(g.hp, 10);
    AddScore(50);
    AddLine(ui::Tr("HP+10!!!"));
    Repaint();
    ShowStatus();
    App().Sleep(g.wait);
    AddLine(ui::Tr("【かわいい】ゲット!!"));
    g.kawaii = SaturatingAdd(g.kawaii, 1);
    Repaint();
    ShowStatus();
    App().Sleep(g.wait);
  }

  switch (random.Random(25)) {
    case 2:
    case 4:
    case 10:
      AddStone(g.stock[random.Random(4) + 1]);
      SetMessage(ui::Tr("【召喚石】を見つけた!!"));
      break;
    case 3:
      g.kawaii = SaturatingAdd(g.kawaii, 1);
      SetMessage(ui::Tr("【かわいい】ゲット!!"));
      break;
    case 5:
      g.str = SaturatingAdd(g.str, 1);
      SetMessage(ui::Tr("攻撃力up!!"));
      break;
    default:
      break;
  }

  // The level is read after any raise above, so a player who has just gone from 5 to 6 draws at 1
  // in 4, not 1 in 3.
  if (random.Random(DropChance(g.lv)) == 0) {
    App().Sleep(2 * g.wait);
    const std::int32_t draw = random.Random(13);
    for (const Drop& drop : kDrops)
      if (draw <= drop.last_draw) {
        AddStone(g.stock[drop.index]);
        AddLine(ui::Tr(drop.line));
        break;
      }
  }

  DisableCommands();
  ShowScene("0.bmp");
  g.hp = SaturatingAdd(g.hp, std::int64_t{random.Random(5)} + 2LL * g.lv + 1);
}

}  // namespace game
