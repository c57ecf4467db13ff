/*
 * Checks how an enemy is chosen, given its level and hit points, and announced when a battle
 * starts, with the random draws scripted beforehand. A table of cases runs through a click on b0;
 * two further tests call NewEnemy directly and so script no draw of 8. The stage, level and boss
 * counter sit in g and must be set before the click or call, since they decide which draws are
 * asked for and with what bounds. The scripts therefore list their draws in the order in which the
 * game asks for them.
 */
#include <gtest/gtest.h>

#include "tests/support/play_test.h"

namespace {

using test_support::PlayTest;

struct EnemyCase {
  std::string name;
  std::int32_t stage, lv, boss_cnt;
  // Each pair is the bound of a draw and the value it yields, so {30, 29} is the highest result of
  // a draw from 0 to 29.
  std::vector<std::pair<std::int32_t, std::int32_t>> draws;  // after the first draw of b0
  std::int32_t e_lv, e_maxhp;
  std::string e_name, scene, message;
  std::int32_t ex_f, boss_cnt_after;
};

// A boss_cnt of 9 or more gives the boss without a draw for the kind. Otherwise 0 of 30 gives the
// mystery creature, then 0 of 10 the weak one, and anything else goes on to the two families. A
// boss has level stage + 2 plus a draw of 2, a mystery creature lv + 2 plus that draw, a family
// member lv plus that draw. The weak one keeps e_lv 0 although its name carries the player's
// level.
std::vector<EnemyCase> EnemyCases() {
  // The second line of a family member's message when its last draw of 10 is not 0; a 0 there is
  // the ambush tested further down.
  const std::string first = "\r千世攻撃ぴょん!!";
  // Hit points worked from the rows: a weak enemy has 3 * lv plus its draw, so level 5 with a 1
  // gives 16. A mystery creature has 5 * lv + 20 plus its draw, so 45 to 49 at level 5. A family
  // member has 4 * e_lv + 5 plus a draw bounded by e_lv + 1, so level 10 with a 10 gives 55.
  return {
      {"boss_stage1_low",
       1,
       1,
       9,
       {{2, 0}, {4, 0}},
       3,
       26,
       "PTWH･BOSSin1",
       "boss.bmp",
       "BOSS【PTWH･BOSSin1】出現!!",
       0,
       -1},
      {"boss_stage1_high",
       1,
       1,
       9,
       {{2, 1}, {5, 4}},
       4,
       32,
       "PTWH･BOSSin1",
       "boss.bmp",
       "BOSS【PTWH･BOSSin1】出現!!",
       0,
       -1},
      {"boss_stage8_low",
       8,
       3,
       12,
       {{2, 0}, {11, 0}},
       10,
       30,
       "PTWH･BOSSin8",
       "boss.bmp",
       "BOSS【PTWH･BOSSin8】出現!!",
       0,
       -1},
      {"boss_stage8_high",
       8,
       3,
       9,
       {{2, 1}, {12, 11}},
       11,
       43,
       "PTWH･BOSSin8",
       "boss.bmp",
       "BOSS【PTWH･BOSSin8】出現!!",
       0,
       -1},
      {"mystery_lv5_low",
       1,
       5,
       0,
       {{30, 0}, {2, 0}, {5, 0}},
       7,
       45,
       "謎の生物Lv5",
       "ex.bmp",
       "【謎の生物Lv5】出現!!",
       1,
       1},
      {"mystery_lv5_high",
       1,
       5,
       0,
       {{30, 0}, {2, 1}, {5, 4}},
       8,
       49,
       "謎の生物Lv5",
       "ex.bmp",
       "【謎の生物Lv5】出現!!",
       1,
       1},
      {"mystery_lv1",
       1,
       1,
       0,
       {{30, 0}, {2, 0}, {5, 2}},
       3,
       27,
       "謎の生物Lv1",
       "ex.bmp",
       "【謎の生物Lv1】出現!!",
       1,
       1},
      {"weak_lv1_low",
       1,
       1,
       0,
       {{30, 1}, {10, 0}, {2, 0}},
       0,
       3,
       "よわっこLv1",
       "p3.bmp",
       "【よわっこLv1】出現!!",
       0,
       1},
      {"weak_lv1_high",
       1,
       1,
       0,
       {{30, 1}, {10, 0}, {2, 1}},
       0,
       4,
       "よわっこLv1",
       "p3.bmp",
       "【よわっこLv1】出現!!",
       0,
       1},
      {"weak_lv5",
       1,
       5,
       0,
       {{30, 29}, {10, 0}, {2, 1}},
       0,
       16,
       "よわっこLv5",
       "p3.bmp",
       "【よわっこLv5】出現!!",
       0,
       1},
      {"pt_lv9",
       1,
       9,
       0,
       {{30, 1}, {10, 1}, {2, 0}, {2, 0}, {10, 0}, {10, 1}},
       9,
       41,
       "ＰＴウーLv9",
       "1.bmp",
       "ＰＴウーLv9出現ぴょん" + first,
       0,
       1},
      {"pt_lv10",
       1,
       9,
       0,
       {{30, 1}, {10, 1}, {2, 1}, {2, 0}, {11, 10}, {10, 9}},
       10,
       55,
       "ＰＴウサ魔Lv10",
       "2.bmp",
       "ＰＴウサ魔Lv10出現ぴょん" + first,
       0,
       1},
      {"wh_lv9",
       1,
       9,
       0,
       {{30, 1}, {10, 9}, {2, 0}, {2, 1}, {10, 9}, {10, 1}},
       9,
       50,
       "ＷＨクママLv9",
       "a3.bmp",
       "ＷＨクママLv9出現ぴょん" + first,
       0,
       1},
      {"wh_lv10",
       1,
       9,
       0,
       {{30, 1}, {10, 1}, {2, 1}, {2, 1}, {11, 0}, {10, 1}},
       10,
       45,
       "ＷＨクフ王Lv10",
       "a4.bmp",
       "ＷＨクフ王Lv10出現ぴょん" + first,
       0,
       1},
  };
}

class EnemyKindTest : public PlayTest, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyKindTest, IsMadeShownAndAnnounced) {
  const EnemyCase& c = GetParam();
  g.stage = c.stage;
  g.lv = c.lv;
  g.boss_cnt = c.boss_cnt;
  // Leftovers of an earlier battle: up_exp has to be cleared for all kinds, and ex_f has to drop
  // to 0 unless the new enemy is the mystery creature.
  g.up_exp = 7;
  g.ex_f = 1;
  f.SetMessage("なにも発見できず。");
  // A first draw other than 0 leads to a battle rather than an exploration event.
  Script({{8, 3}});
  for (auto [n, value] : c.draws) h.random.Expect(n, value);
  h.Click(f.b0);

  EXPECT_EQ(g.e_lv, c.e_lv);
  EXPECT_EQ(g.e_maxhp, c.e_maxhp);
  EXPECT_EQ(g.e_hp, c.e_maxhp);
  EXPECT_EQ(g.e_name, c.e_name);
  EXPECT_EQ(Scene(), c.scene);
  EXPECT_EQ(f.moji_l->Caption(), c.message);
  EXPECT_EQ(g.ex_f, c.ex_f);
  EXPECT_EQ(g.boss_cnt, c.boss_cnt_after);
  EXPECT_EQ(g.up_exp, 0);
  // The appearance is shown with the status of the new enemy, then held for one step.
  ASSERT_FALSE(shown.empty());
  // The first text comes at time 0 and stops before the '\r'. A message without one is compared
  // whole, because find then returns npos and substr takes everything.
  EXPECT_EQ(shown.front(),
            std::make_pair(std::int64_t{0}, c.message.substr(0, c.message.find('\r'))));
  EXPECT_EQ(h.Now(), 300);
  EXPECT_EQ(f.e_state_l->Caption(),
            c.e_name + "-->" + std::to_string(c.e_maxhp) + "/" + std::to_string(c.e_maxhp));
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(b->Enabled()) << b->Name();
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyKindTest, ::testing::ValuesIn(EnemyCases()),
                         [](const auto& info) { return info.param.name; });

class EnemyTest : public PlayTest {
 protected:
  // Any result but 0 for the 30 and then 0 for the 10 selects the weak enemy. This fits only while
  // boss_cnt is below 9, as the boss asks for other draws.
  void WeakEnemy() {
    Script({{30, 1}, {10, 0}, {2, 0}});
    f.NewEnemy();
  }
  // With a level draw of 0 the boss has level stage + 2, and its hit point draw is bounded by one
  // more than that: 4 on stage 1.
  void Boss() {
    Script({{2, 0}, {g.stage + 3, 0}});
    f.NewEnemy();
  }
};

TEST_F(EnemyTest, TheBossComesTenthAfterStartAndEleventhAfterABoss) {
  g.lv = 1;
  g.stage = 1;
  // The counter starts at 0 and gains one per battle, so nine weak enemies bring it to the 9 that
  // calls the boss.
  for (int battle = 1; battle <= 9; ++battle) {
    WeakEnemy();
    EXPECT_EQ(g.boss_cnt, battle);
  }
  Boss();
  EXPECT_EQ(g.boss_cnt, -1);
  // The boss leaves -1 rather than 0, which costs one battle more: ten weak enemies take the
  // counter from -1 to 9.
  for (int battle = 1; battle <= 10; ++battle) {
    WeakEnemy();
    EXPECT_EQ(g.boss_cnt, battle - 1);
  }
  Boss();
  EXPECT_EQ(g.e_name, "PTWH･BOSSin1");
}

TEST_F(EnemyTest, EveryIndexOfBothFamiliesHasItsNameAndPicture) {
  struct Member {
    const char* name;
    const char* picture;
  };
  const std::vector<Member> pt{
      {"ＰＴウー", "1.bmp"},   {"ＰＴウサ魔", "2.bmp"}, {"ＰＴウサ子", "3.bmp"},
      {"ＰＴウサ坊", "4.bmp"}, {"ＰＴウサ王", "5.bmp"}, {"ＰＴウサキ", "6.bmp"},
      {"ＰＴピョン", "7.bmp"}, {"ＰＴウサ美", "8.bmp"}, {"ＰＴウサ太", "9.bmp"}};
  const std::vector<Member> wh{{"ＷＨクー", "a1.bmp"},   {"ＷＨクーガ", "a2.bmp"},
                               {"ＷＨクママ", "a3.bmp"}, {"ＷＨクフ王", "a4.bmp"},
                               {"ＷＨクーン", "a5.bmp"}, {"ＷＨクア", "a6.bmp"},
                               {"ＷＨク次間", "a7.bmp"}};
  for (int family = 0; family < 2; ++family) {
    const std::vector<Member>& members = family == 0 ? pt : wh;
    const int size = static_cast<int>(members.size());
    // Levels from one whole round of the family on, so that level mod size is the index.
    for (int index = 0; index < size; ++index) {
      const std::int32_t e_lv = size + index;
      SCOPED_TRACE(members[index].name);
      g.lv = e_lv;
      // The loops make sixteen enemies; without this reset the counter would reach 9 and a boss
      // would turn up in place of a family member.
      g.boss_cnt = 0;
      // The level draw is 0, so e_lv equals g.lv, and the second draw of 2 picks the family. For
      // index 2 of the second family e_lv is 7 + 2 = 9, and 9 mod 7 leads back to 2.
      Script({{30, 1}, {10, 1}, {2, 0}, {2, family}, {e_lv + 1, 0}, {10, 1}});
      f.NewEnemy();
      EXPECT_EQ(g.e_name, members[index].name + std::string("Lv") + std::to_string(e_lv));
      EXPECT_EQ(Scene(), members[index].picture);
    }
  }
}

TEST_F(EnemyTest, AnAmbushTypesElevenMarksAndTheEnemyStrikesAtOnce) {
  g.lv = 1;
  g.hp = 50;
  // The last draw of 10 is 0, which hands the enemy the first blow. At level 1 the hit point draw
  // is bounded by 2, and 1 mod 9 picks the second name of the first family.
  Script({{8, 1}, {30, 1}, {10, 1}, {2, 0}, {2, 0}, {2, 0}, {10, 0}});
  Script({{2, 0}, {20, 1}});  // the enemy's blow: a miss
  h.Click(f.b0);

  const std::string appearance = "ＰＴウサ魔Lv1出現ぴょん\r先手をとられた！";
  // The marks start after the appearance has been held for 300 and follow at steps of 25: the
  // first at 300 + 25, the eleventh at 300 + 11 * 25 = 575. The text held in appearance already
  // ends in one mark of its own.
  EXPECT_EQ(ShownAt(appearance + "！"), 325);
  EXPECT_EQ(ShownAt(appearance + "！！！！！！！！！！！"), 575);
  // After the last mark there is another hold of 300, to 875, and the first sign behind the attack
  // line comes 25 later.
  EXPECT_EQ(ShownAt("敵・ＰＴウサ魔Lv1の攻撃!!＞"), 900);
  EXPECT_EQ(f.moji_l->Caption(), "Miss!!");
  EXPECT_EQ(h.Now(), 300 + 275 + 300 + 425 + 300 + 600);
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(b->Enabled()) << b->Name();
}

}  // namespace
