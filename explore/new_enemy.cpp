/*
 * Chooses the next opponent and brings it on stage. NewEnemy advances the boss counter, then tries
 * a boss, a rare creature and a weakling in that order before settling for an ordinary enemy. Each
 * branch sets e_lv and hands Appear a name, a picture and a hit-point formula. The turn then
 * passes to the player through EnableCommands, unless an ordinary enemy strikes first.
 */
#include <array>
#include <string>

#include "app/unit1.h"
#include "state/saturate.h"

namespace game {

namespace {

struct Member {
  const char* name;
  const char* picture;
};

// The level modulo the table size picks the entry, so reordering or adding rows changes which
// enemy appears at a given level.
constexpr std::array<Member, 9> kPtFamily{{
    {"ＰＴウー", "1.bmp"},
    {"ＰＴウサ魔", "2.bmp"},
    {"ＰＴウサ子", "3.bmp"},
    {"ＰＴウサ坊", "4.bmp"},
    {"ＰＴウサ王", "5.bmp"},
    {"ＰＴウサキ", "6.bmp"},
    {"ＰＴピョン", "7.bmp"},
    {"ＰＴウサ美", "8.bmp"},
    {"ＰＴウサ太", "9.bmp"},
}};

constexpr std::array<Member, 7> kWhFamily{{
    {"ＷＨクー", "a1.bmp"},
    {"ＷＨクーガ", "a2.bmp"},
    {"ＷＨクママ", "a3.bmp"},
    {"ＷＨクフ王", "a4.bmp"},
    {"ＷＨクーン", "a5.bmp"},
    {"ＷＨクア", "a6.bmp"},
    {"ＷＨク次間", "a7.bmp"},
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
  using std::to_string;
  g.up_exp = 0;
  g.boss_cnt = SaturatingAdd(g.boss_cnt, 1);
  g.ex_f = 0;
  if (g.boss_cnt >= 10) {
    // The next call raises -1 to 0, so ten other enemies appear (counts 0 to 9) before the counter
    // reaches 10 again.
    g.boss_cnt = -1;
    g.e_lv = Saturate(random.Random(2) + std::int64_t{g.stage} + 2);
    const std::string name = "PTWH･BOSSin" + to_string(g.stage);
    Appear(
        *this, "boss.bmp", name,
        [&] {
          // Reads the e_lv set above: at level 5 this gives 30 to 35 hit points.
          return std::int64_t{random.Random(SaturatingAdd(g.e_lv, 1))} + g.e_lv % 10 + g.e_lv + 20;
        },
        "BOSS【" + name + "】出現!!");
  } else if (random.Random(30) == 0) {
    g.e_lv = Saturate(random.Random(2) + std::int64_t{g.lv} + 2);
    g.ex_f = 1;
    const std::string name = "謎の生物Lv" + to_string(g.lv);
    Appear(
        *this, "ex.bmp", name, [&] { return random.Random(5) + 5LL * g.lv + 20; },
        "【" + name + "】出現!!");
  } else if (random.Random(10) == 0) {
    // The level is 0 here, so the hit points come from the player's level instead: 12 or 13 at lv
    // 4.
    g.e_lv = 0;
    const std::string name = "よわっこLv" + to_string(g.lv);
    Appear(
        *this, "p3.bmp", name, [&] { return random.Random(2) + 3LL * g.lv; },
        "【" + name + "】出現!!");
  } else {
    // The player's level or one above. An e_lv of 9 picks entry 0 of the first family or entry 2
    // of the second, with 41 to 50 hit points.
    g.e_lv = Saturate(random.Random(2) + std::int64_t{g.lv});
    // The level is at least 1 here: the battle start has repaired it.
    const Member& member = random.Random(2) == 0 ? kPtFamily[g.e_lv % kPtFamily.size()]
                                                 : kWhFamily[g.e_lv % kWhFamily.size()];
    const std::string name = member.name + std::string("Lv") + to_string(g.e_lv);
    Appear(
        *this, member.picture, name,
        [&] { return std::int64_t{random.Random(SaturatingAdd(g.e_lv, 1))} + 4LL * g.e_lv + 5; },
        name + "出現ぴょん");
    if (random.Random(10) == 0) {
      AddLine("先手をとられた！");
      AppendMarks("！", 11);
      Pause(1);
      EnemyTurn();
      // Leaves without the EnableCommands below, since the enemy's turn has just been run.
      return;
    }
    AddLine("千世攻撃ぴょん!!");
  }
  EnableCommands();
}

}  // namespace game
