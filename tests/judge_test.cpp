/*
 * Checks how Judge settles a battle: the player's death, ending in a revival or a loss, and the
 * enemy's defeat with its pay-out. The tests fill the shared game variables g, start a battle with
 * InBattle, script the random draws in the order the game takes them, then run Judge, or EnemyTurn
 * for a killing blow. Afterwards they compare g, the messages, the scene, the buttons and the
 * clock h.Now(). Adding, dropping or moving a draw in the game means changing the scripts here
 * with it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "state/save_file.h"
#include "tests/support/play_test.h"

namespace {

using test_support::PlayTest;

// The values that a loss resets start away from their reset value, so a forgotten reset shows.
// stock[300] lies outside the two groups, 1 to 8 and 101 to 108, that a loss draws for.
class DeathTest : public PlayTest {
 protected:
  DeathTest() {
    g.hp = 5;
    g.score = 500;
    g.lv = 4;
    g.exp = 30;
    g.str = 3;
    g.kawaii = 7;
    g.stage = 2;
    g.travel = 12;
    g.combo = 6;
    g.boss_cnt = 4;
    for (int index = 1; index <= 8; ++index) g.stock[index] = static_cast<std::uint8_t>(index);
    for (int index = 101; index <= 108; ++index) g.stock[index] = 200;
    g.stock[300] = 9;
  }
  // The battle, with a best score below the current one that the death must record first.
  void Fight(std::int32_t e_lv, std::int32_t e_hp) {
    InBattle(e_lv, e_hp);
    g.hi_score = 100;
    g.hi_name = "先代";
  }
  std::filesystem::path SavePath() const { return h.dir.path() / "dat" / "my.dat"; }
  // The dying effect, from the enemy's killing blow of 28 on.
  std::vector<std::string> DyingShown() const {
    // One damage line, eleven growing cries, the finished cry and the death line make 14 entries,
    // the number the revival test cuts from the end of Shown().
    std::vector<std::string> expected{"28ダメージ食らった!!"};
    std::string cry = "ぎゃ";
    for (int i = 0; i < 11; ++i) expected.push_back(cry += "あ");
    expected.push_back(cry + "!!");
    expected.push_back("死亡!!");
    return expected;
  }
};

TEST_F(DeathTest, ARevivalKeepsEverythingButHpAndComboAndTheCommandsStayEnabled) {
  Fight(9, 20);
  // The last draw, 0 out of 8, brings the revival; the loss test scripts 7 there instead.
  Script({{10, 0}, {20, 5}, {8, 0}});
  f.EnemyTurn();

  const std::vector<std::string> all = Shown();
  const std::vector<std::string> tail(all.end() - 14, all.end());
  EXPECT_EQ(tail, DyingShown());
  // The loss test calls Judge directly and reaches this line at 275 + 300, so 1325 is the time the
  // enemy's turn takes first. The revival then adds 600.
  EXPECT_EQ(ShownAt("死亡!!"), 1325 + 275 + 300);
  EXPECT_EQ(h.Now(), 1325 + 275 + 300 + 600);
  EXPECT_EQ(f.moji_l->Caption(), "伝説勇者グージーグージーが現れ、黄泉より復活させてくれた!!");
  EXPECT_EQ(Scene(), "angel.bmp");
  EXPECT_EQ(g.hp, 10);
  EXPECT_EQ(g.combo, 1);
  EXPECT_EQ(g.score, 500);
  EXPECT_EQ(g.hi_score, 500) << "the best score is taken before anything is lost";
  EXPECT_EQ(g.hi_name, "ウサ");
  EXPECT_EQ(g.lv, 4);
  EXPECT_EQ(g.exp, 30);
  EXPECT_EQ(g.str, 3);
  EXPECT_EQ(g.stock[8], 8);
  EXPECT_EQ(g.e_hp, 20);
  EXPECT_FALSE(g.battle_f);
  EXPECT_TRUE(f.b0->Visible());
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(b->Enabled()) << b->Name();
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "a revival saves nothing";
}

TEST_F(DeathTest, ALossWhereBothFellWipesTheProgressDrawsEveryKindAndSaves) {
  // With both sides below zero the death has to win: no victory draws are scripted and nothing is
  // paid out.
  Fight(9, -3);
  g.hp = -4;
  Script({{8, 7}});
  // One draw is made for each kind, stock 1 to 8 first and then 101 to 108, and a 0 empties it.
  // Kinds 0, 3, 6, 9, 12 and 15 are lost here, which are entries 1, 4, 7, 102, 105 and 108.
  for (int kind = 0; kind < 16; ++kind) h.random.Expect(2, kind % 3 == 0 ? 0 : 1);
  // Taken before Judge, so the stock comparison also requires entries outside both groups to
  // survive.
  game::GameVars expected = g;
  f.Judge();

  expected.hi_score = 500;
  expected.hi_name = "ウサ";
  expected.score = 0;
  expected.hp = 0;
  expected.lv = 1;
  expected.travel = 0;
  expected.exp = 0;
  expected.str = 0;
  int kind = 0;
  for (int first : {1, 101})
    for (int index = first; index < first + 8; ++index, ++kind)
      expected.stock[index] = kind % 3 == 0 ? 0 : (first == 1 ? index : 200);
  EXPECT_EQ(g.stock, expected.stock);
  EXPECT_EQ(g.hi_name, "ウサ");
  EXPECT_EQ(g.boss_cnt, 4);
  EXPECT_EQ(g.combo, 1);
  EXPECT_EQ(test_support::ReadFileBytes(SavePath()), game::SaveFileText(expected));

  EXPECT_EQ(f.moji_l->Caption(), "死亡!!");
  EXPECT_EQ(f.cg->Picture().at(100, 150), ui::ToPixel(ui::clRed)) << "the red scene stays";
  EXPECT_EQ(f.cg->Canvas().BrushColor, ui::clRed);
  EXPECT_EQ(h.Now(), 275 + 300);
  EXPECT_FALSE(g.battle_f);
  EXPECT_TRUE(f.b0->Visible());
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_FALSE(b->Enabled()) << b->Name();
}

TEST_F(DeathTest, NoDeathAndNoDefeatChangesNothing) {
  InBattle(9, 1);
  // The player has 5 hp and the enemy 1, so neither has fallen. An enemy at exactly 0 does count
  // as beaten, as the victory tests show.
  const std::size_t presents = h.backend.presents.size();
  f.Judge();
  EXPECT_EQ(h.backend.presents.size(), presents);
  EXPECT_TRUE(g.battle_f);
  EXPECT_EQ(h.Now(), 0);
}

// One row of the victory table. setup alters the common start state, draws lists range and value
// in the order taken, and the numbers are final values, not gains. time leaves out the 200 spent
// answering a box.
struct VictoryCase {
  std::string name;
  std::function<void(game::GameVars&)> setup;
  std::vector<std::pair<std::int32_t, std::int32_t>> draws;
  std::string message;
  std::int32_t score, combo, exp, lv, hp, kawaii, stage;
  std::vector<std::string> boxes;
  std::int64_t time;
};

// The steps of a victory without extras, 1435 in all; a level-up brings it to 2335.
constexpr std::int64_t kVictoryTime = 110 + 300 + 425 + 300 + 300;
constexpr std::int64_t kLevelUpTime = 3 * 300;

// The expected sums follow a few rules. Experience is e_lv + draw + 1, so the plain case gives 3 +
// 4 + 1 = 8. The hp gain is twice the level after any level-up, plus draw, plus 1: 10 + 2 + 1 = 13
// takes 40 to 53. The score gains ten times the combo held before it rises, and the combo stops at
// 999. A level-up adds 150 score, 10 hp and 1 kawaii.
std::vector<VictoryCase> VictoryCases() {
  return {
      {"plain",
       [](game::GameVars&) {},
       {{10, 4}, {25, 0}, {3, 1}, {5, 2}},
       "経験知8Ｇｅｔ!!",
       120,
       3,
       18,
       5,
       53,
       0,
       1,
       {},
       kVictoryTime},
      {"combo_at_999",
       [](game::GameVars& v) { v.combo = 999; },
       {{10, 4}, {25, 0}, {3, 1}, {5, 2}},
       "経験知8Ｇｅｔ!!",
       100 + 9990,
       999,
       18,
       5,
       53,
       0,
       1,
       {},
       kVictoryTime},
      {"exp_95_with_19_and_6",
       [](game::GameVars& v) {
         // 95 + 19 + 6 makes 120, yet exp ends at 0: what exceeds 100 is not carried over. The
         // level has already risen to 10 when the drop chance (1 in 5) and the hp gain are worked
         // out.
         v.exp = 95;
         v.up_exp = 6;
         v.e_lv = 9;
         v.lv = 9;
       },
       {{10, 9}, {25, 0}, {5, 1}, {5, 4}},
       "さらに経験知6Ｇｅｔ!!\rLVUP!!!\rHP+10!!!\r【かわいい】ゲット!!",
       100 + 20 + 150,
       3,
       0,
       10,
       40 + 10 + 4 + 20 + 1,
       1,
       1,
       {},
       kVictoryTime + kLevelUpTime},
      {"exp_lands_on_100",
       [](game::GameVars& v) { v.exp = 90; },
       {{10, 6}, {25, 0}, {4, 1}, {5, 0}},
       "経験知10Ｇｅｔ!!\rLVUP!!!\rHP+10!!!\r【かわいい】ゲット!!",
       100 + 20 + 150,
       3,
       0,
       6,
       40 + 10 + 13,
       1,
       1,
       {},
       kVictoryTime + kLevelUpTime},
      {"exp_lands_on_99",
       [](game::GameVars& v) { v.exp = 89; },
       {{10, 6}, {25, 0}, {3, 1}, {5, 0}},
       "経験知10Ｇｅｔ!!",
       100 + 20,
       3,
       99,
       5,
       40 + 11,
       0,
       1,
       {},
       kVictoryTime},
      {"boss_above_the_player",
       [](game::GameVars& v) {
         // A boss_cnt of -1 marks the boss battle. It adds 25 experience (5 + 0 + 1 + 25 = 31) and
         // 10 hp, raises the stage and opens a box.
         v.boss_cnt = -1;
         v.e_lv = 5;
         v.lv = 3;
         v.combo = 4;
       },
       {{10, 0}, {25, 0}, {3, 1}, {5, 0}},
       "経験知31Ｇｅｔ!!",
       100 + 20 + 40 + 250,
       5,
       41,
       3,
       40 + 10 + 7,
       0,
       2,
       {"ステージｕｐ！！"},
       kVictoryTime + 300},
      {"mystery_creature",
       [](game::GameVars& v) {
         // An ex_f of 1 earns the same extra 25 experience and 10 hp as a boss, but no stage and
         // no box.
         v.ex_f = 1;
         v.e_lv = 7;
       },
       {{10, 2}, {25, 0}, {3, 1}, {5, 0}},
       "経験知35Ｇｅｔ!!",
       100 + 10 + 20 + 90,
       3,
       45,
       5,
       40 + 10 + 11,
       0,
       1,
       {},
       kVictoryTime + 300},
      {"level_99",
       [](game::GameVars& v) {
         // Level 99 is the ceiling: exp still returns to 0 and the level-up rewards are paid, but
         // lv stays put.
         v.lv = 99;
         v.exp = 99;
         v.kawaii = 5;
       },
       {{10, 0}, {25, 0}, {20, 1}, {5, 4}},
       "経験知4Ｇｅｔ!!\rLVUP!!!\rHP+10!!!\r【かわいい】ゲット!!",
       100 + 20 + 150,
       3,
       0,
       99,
       40 + 10 + 4 + 198 + 1,
       6,
       1,
       {},
       kVictoryTime + kLevelUpTime},
  };
}

class VictoryTest : public PlayTest, public ::testing::WithParamInterface<VictoryCase> {};

TEST_P(VictoryTest, PaysOutStepByStepAndEndsTheBattle) {
  const VictoryCase& c = GetParam();
  g.lv = 5;
  g.exp = 10;
  g.hp = 40;
  g.score = 100;
  g.combo = 2;
  g.stage = 1;
  g.boss_cnt = 3;
  InBattle(3, 0);
  // Must follow InBattle, so that a case's own e_lv replaces the 3 passed there.
  c.setup(g);
  for (auto [n, value] : c.draws) h.random.Expect(n, value);
  // Queued beforehand because the box opens while Judge is running.
  if (!c.boxes.empty()) h.Answer(ui::ModalResult::Ok, 200);
  // Read before Judge runs, while the variables still hold the case's start state. Both flags
  // decide when the pay-out lines are due.
  const bool hp_bonus = g.boss_cnt == -1 || g.ex_f == 1;
  const bool up_exp = g.up_exp != 0;
  f.Judge();

  EXPECT_EQ(f.moji_l->Caption(), c.message);
  EXPECT_EQ(g.score, c.score);
  EXPECT_EQ(g.combo, c.combo);
  EXPECT_EQ(g.exp, c.exp);
  EXPECT_EQ(g.lv, c.lv);
  EXPECT_EQ(g.hp, c.hp);
  EXPECT_EQ(g.kawaii, c.kawaii);
  EXPECT_EQ(g.stage, c.stage);
  std::vector<std::string> boxes;
  for (const auto& box : h.boxes) boxes.push_back(box.caption + ":" + box.text);
  std::vector<std::string> expected_boxes;
  for (const auto& text : c.boxes) expected_boxes.push_back("ころも:" + text);
  EXPECT_EQ(boxes, expected_boxes);
  EXPECT_EQ(h.SoundFiles(),
            c.boxes.empty() ? std::vector<std::string>{} : std::vector<std::string>{"1.wav"});
  EXPECT_EQ(h.Now(), c.time + (c.boxes.empty() ? 0 : 200));
  EXPECT_FALSE(g.battle_f);
  EXPECT_EQ(Scene(), "0.bmp");
  EXPECT_TRUE(f.b0->Visible());
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_FALSE(b->Enabled()) << b->Name();

  // The scene and the victory picture alternate for 22 frames, the victory picture last.
  ASSERT_GE(centres.size(), 22u);
  for (int frame = 0; frame < 22; ++frame)
    EXPECT_EQ(centres[frame],
              ui::ToPixel(test_support::PictureColor(frame % 2 ? "99.bmp" : "1.bmp")))
        << frame;
  EXPECT_EQ(shown[0], std::make_pair(std::int64_t{5}, std::string("くしゃあ")));
  EXPECT_EQ(ShownAt("くしゃあああああああああああ!!"), 110);
  EXPECT_EQ(ShownAt("倒した！！！！！！！！！！！！！！！！！！"), 110 + 300 + 425);
  // Each experience line is on screen for the whole step that follows it.
  const auto first_shown = [&](const std::string& start) {
    for (const auto& [time, message] : shown)
      if (message.starts_with(start)) return time;
    return std::int64_t{-1};
  };
  // 835 for an ordinary enemy. The boss case reaches 1335, as its hp bonus step and the answered
  // box come before the experience line.
  const std::int64_t paid = 110 + 300 + 425 + (hp_bonus ? 300 : 0) + (c.boxes.empty() ? 0 : 200);
  EXPECT_EQ(first_shown("経験知"), paid);
  EXPECT_EQ(first_shown("さらに経験知"), up_exp ? paid + 300 : -1);
}

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique.
INSTANTIATE_TEST_SUITE_P(Table, VictoryTest, ::testing::ValuesIn(VictoryCases()),
                         [](const auto& info) { return info.param.name; });

class RewardTest : public PlayTest {};

// A victory at level 5 with exp 95: the level-up to 6 makes the drop chance 1 in 4.
TEST_F(RewardTest, TheRewardReplacesTheMessageAndTheDropIsAddedBelow) {
  const std::string base = "経験知8Ｇｅｔ!!\rLVUP!!!\rHP+10!!!\r【かわいい】ゲット!!";
  // The draw out of 25 picks the reward: 2, 4 and 10 give a stone chosen by a further draw of 4, 3
  // gives kawaii and 5 gives str. The other values used here give nothing and leave the level-up
  // message standing.
  struct Case {
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;  // from the reward draw on
    std::string message;
    int stone;  // the entry that gained, or 0
    std::int32_t str, kawaii;
  };
  // After the reward comes the drop chance, where 0 out of 4 hits, and then a draw of 13 for the
  // kind. The rows probe the edges: 0 to 6 give entry 101, 7 to 9 give 102, 10 and 11 give 103,
  // and 12 gives 104.
  for (const Case& c : std::vector<Case>{
           {{{25, 2}, {4, 3}, {4, 1}}, "【召喚石】を見つけた!!", 4, 0, 1},
           {{{25, 4}, {4, 0}, {4, 1}}, "【召喚石】を見つけた!!", 1, 0, 1},
           {{{25, 10}, {4, 1}, {4, 1}}, "【召喚石】を見つけた!!", 2, 0, 1},
           {{{25, 3}, {4, 1}}, "【かわいい】ゲット!!", 0, 0, 2},
           {{{25, 5}, {4, 1}}, "攻撃力up!!", 0, 1, 1},
           {{{25, 24}, {4, 0}, {13, 0}}, base + "\r【原石】を見つけた!!", 101, 0, 1},
           {{{25, 1}, {4, 0}, {13, 6}}, base + "\r【原石】を見つけた!!", 101, 0, 1},
           {{{25, 6}, {4, 0}, {13, 7}}, base + "\r【隕石】を見つけた!!", 102, 0, 1},
           {{{25, 9}, {4, 0}, {13, 9}}, base + "\r【隕石】を見つけた!!", 102, 0, 1},
           {{{25, 11}, {4, 0}, {13, 10}}, base + "\r【魔石】を見つけた!!", 103, 0, 1},
           {{{25, 0}, {4, 0}, {13, 11}}, base + "\r【魔石】を見つけた!!", 103, 0, 1},
           {{{25, 0}, {4, 0}, {13, 12}}, base + "\r【竜王石】を見つけた!!", 104, 0, 1},
           {{{25, 5}, {4, 0}, {13, 12}}, "攻撃力up!!\r【竜王石】を見つけた!!", 104, 1, 1},
       }) {
    SCOPED_TRACE(c.message);
    // Clears what the previous case left behind, so all the case relies on is set again below. The
    // clock is not reset, hence the start time.
    g = {};
    g.wait = 300;
    g.lv = 5;
    g.exp = 95;
    // Entries 1 and 101 start full: a gain must leave them at 255 and not wrap an 8-bit count to
    // 0.
    g.stock[1] = 255;
    g.stock[101] = 255;
    InBattle(3, 0);
    const std::int64_t start = h.Now();
    Script({{10, 4}});
    for (auto [n, value] : c.draws) h.random.Expect(n, value);
    Script({{5, 0}});
    f.Judge();

    EXPECT_EQ(f.moji_l->Caption(), c.message);
    for (int index : {1, 2, 3, 4, 101, 102, 103, 104})
      EXPECT_EQ(g.stock[index], index == 1 || index == 101 ? 255
                                : index == c.stone         ? 1
                                                           : 0)
          << index;
    EXPECT_EQ(g.str, c.str);
    EXPECT_EQ(g.kawaii, c.kawaii);
    const bool dropped = c.stone > 100;
    EXPECT_EQ(h.Now() - start, kVictoryTime + kLevelUpTime + (dropped ? 600 : 0));
  }
}

// The pairs sit on both edges of each bracket. There is no expectation in the body: the check is
// the range k in the script, which Judge has to ask for.
TEST_F(RewardTest, TheDropChanceFollowsTheLevelBracket) {
  for (auto [lv, k] : {std::pair{1, 3},
                       {5, 3},
                       {6, 4},
                       {9, 4},
                       {10, 5},
                       {14, 5},
                       {15, 7},
                       {19, 7},
                       {20, 10},
                       {29, 10},
                       {30, 20},
                       {99, 20}}) {
    SCOPED_TRACE(lv);
    g.lv = lv;
    // A win here pays 0 + 0 + 1 experience, so starting from 0 keeps the level from rising into
    // another bracket.
    g.exp = 0;
    InBattle(0, 0);
    Script({{10, 0}, {25, 0}, {k, 1}, {5, 0}});
    f.Judge();
  }
}

}  // namespace
