#include <array>
#include <string>

#include "app/unit1.h"
#include "state/saturate.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {

namespace {

struct Member {
  const char* name;
  const char* picture;
};

constexpr std::array<Member, 9> kPtFamily{{
    // TRANSLATORS: a rabbit fairy's name; with " Lv99-->999/999" it fits the enemy's line,
    // 200 pixels.
    {ui::Translatable("ＰＴウー"), "1.bmp"},
    {ui::Translatable("ＰＴウサ魔"), "2.bmp"},
    {ui::Translatable("ＰＴウサ子"), "3.bmp"},
    {ui::Translatable("ＰＴウサ坊"), "4.bmp"},
    {ui::Translatable("ＰＴウサ王"), "5.bmp"},
    {ui::Translatable("ＰＴウサキ"), "6.bmp"},
    {ui::Translatable("ＰＴピョン"), "7.bmp"},
    {ui::Translatable("ＰＴウサ美"), "8.bmp"},
    {ui::Translatable("ＰＴウサ太"), "9.bmp"},
}};

constexpr std::array<Member, 7> kWhFamily{{
    // TRANSLATORS: a bear fairy's name; with " Lv99-->999/999" it fits the enemy's line,
    // 200 pixels.
    {ui::Translatable("ＷＨクー"), "a1.bmp"},
    {ui::Translatable("ＷＨクーガ"), "a2.bmp"},
    {ui::Translatable("ＷＨクママ"), "a3.bmp"},
    {ui::Translatable("ＷＨクフ王"), "a4.bmp"},
    {ui::Translatable("ＷＨクーン"), "a5.bmp"},
    {ui::Translatable("ＷＨクア"), "a6.bmp"},
    {ui::Translatable("ＷＨク次間"), "a7.bmp"},
}};

// The enemy of level e_lv takes the stage: its picture first, so that a missing one leaves the
// name, hit points and message of the last enemy.
template <class MaxHp>
void Appear(TForm1& f, const std::string& picture, const std::string& name, MaxHp max_hp,
            const std::string& message) {
  f.ShowScene(picture);
  f.g.e_name = name;
  // The formula arrives as a callable, so its random draw is made only after the picture is shown.
  f.g.e_maxhp = Saturate(max_hp());
  f.g.e_hp = f.g.e_maxhp;
  f.SetMessage(message);
  f.Repaint();
  f.ShowStatus();
  f.Pause(1);
}

}  // namespace

void TForm1::NewEnemy() {
  g.up_exp = 0;
  g.boss_cnt = SaturatingAdd(g.boss_cnt, 1);
  g.ex_f = 0;
  if (g.boss_cnt >= 10) {
    g.boss_cnt = -1;
    g.e_lv = Saturate(random.Random(2) + std::int64_t{g.stage} + 2);
    // TRANSLATORS: the boss's name, with the stage it guards.
    const std::string name = ui::FormatText(ui::Tr("PTWH･BOSSin%1$d"), g.stage);
    Appear(
        *this, "boss.bmp", name,
        [&] {
          return std::int64_t{random.Random(SaturatingAdd(g.e_lv, 1))} + g.e_lv % 10 + g.e_lv + 20;
        },
        // TRANSLATORS: the boss's name.
        ui::FormatText(ui::Tr("BOSS【%1$s】出現!!"), name));
  } else if (random.Random(30) == 0) {
    g.e_lv = Saturate(random.Random(2) + std::int64_t{g.lv} + 2);
    g.ex_f = 1;
    // TRANSLATORS: a rare enemy's name, with its level.
    const std::string name = ui::FormatText(ui::Tr("謎の生物Lv%1$d"), g.lv);
    Appear(
        *this, "ex.bmp", name, [&] { return random.Random(5) + 5LL * g.lv + 20; },
        // TRANSLATORS: the name of the enemy that appears.
        ui::FormatText(ui::Tr("【%1$s】出現!!"), name));
  } else if (random.Random(10) == 0) {
    g.e_lv = 0;
    // TRANSLATORS: a weak enemy's name, with its level.
    const std::string name = ui::FormatText(ui::Tr("よわっこLv%1$d"), g.lv);
    Appear(
        *this, "p3.bmp", name, [&] { return random.Random(2) + 3LL * g.lv; },
        ui::FormatText(ui::Tr("【%1$s】出現!!"), name));
  } else {
    g.e_lv = Saturate(random.Random(2) + std::int64_t{g.lv});
    // The level is at least 1 here: the battle start has repaired it.
    const Member& member = random.Random(2) == 0 ? kPtFamily[g.e_lv % kPtFamily.size()]
                                                 : kWhFamily[g.e_lv % kWhFamily.size()];
    // TRANSLATORS: a fairy's name from the families' table, with its level.
    const std::string name = ui::FormatText(ui::Tr("%1$sLv%2$d"), ui::Tr(member.name), g.e_lv);
    Appear(
        *this, member.picture, name,
        [&] { return std::int64_t{random.Random(SaturatingAdd(g.e_lv, 1))} + 4LL * g.e_lv + 5; },
        // TRANSLATORS: the fairy's name and level; the rabbit fairies end their words in a hop.
        ui::FormatText(ui::Tr("%1$s出現ぴょん"), name));
    if (random.Random(10) == 0) {
      AddLine(ui::Tr("先手をとられた！"));
      AppendMarks(ui::Tr("！"), 11);
      Pause(1);
      EnemyTurn();
      return;
    }
    // TRANSLATORS: the player strikes first; a rabbit's hop again.
    AddLine(ui::Tr("千世攻撃ぴょん!!"));
  }
  EnableCommands();
}

}  // namespace game
