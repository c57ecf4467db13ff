/*
 * Plays the enemy's turn and the player's commands with scripted random draws on a virtual clock,
 * and compares texts, hit points, flashes, sounds and times exactly. Draws must be queued in the
 * order the game asks for them: a blow takes its strength first and then its outcome of 20, and
 * the enemy's answer follows. The times are sums of small steps, such as 25 for each mark, so a
 * changed pause shows up as a wrong total.
 */
#include <gtest/gtest.h>

#include "tests/support/play_test.h"

namespace {

using test_support::PlayTest;

struct TurnCase {
  std::string name;
  std::int32_t e_lv, hp, e_hp, e_maxhp;
  std::vector<std::pair<std::int32_t, std::int32_t>> draws;
  std::vector<std::string> shown;  // after the seventeen marks
  std::int32_t hp_after, e_hp_after;
  // 16 whenever a blow lands, even for 0 damage, and none for a miss or a heal.
  int red_frames;
  std::int64_t time;
};

// The second draw, of 20, chooses the outcome: 0 is critical (2 damage instead of 1 at level 0), 1
// misses, 2 is the magical blow, 3 heals, and 4 and 19 are the two ends of the ordinary hit.
// Healing at level 2 gives 10 plus its draw and stops at e_maxhp: 10 + 10 makes 20, but 30 + 12
// stays 30.
std::vector<TurnCase> TurnCases() {
  const std::string hit = "ダメージ食らった!!";
  return {
      {"ordinary_at_level0", 0, 50, 5, 5, {{1, 0}, {20, 4}}, {"1" + hit}, 49, 5, 16, 1325},
      {"ordinary_at_level9", 9, 50, 5, 5, {{10, 9}, {20, 19}}, {"37" + hit}, 13, 5, 16, 1325},
      {"critical_at_level0",
       0,
       50,
       5,
       5,
       {{1, 0}, {20, 0}},
       {"クリティカル!!", "2" + hit},
       48,
       5,
       16,
       1925},
      {"miss", 9, 50, 5, 5, {{10, 3}, {20, 1}}, {"Miss!!"}, 50, 5, 0, 1325},
      {"magical_at_hp3",
       9,
       3,
       5,
       5,
       {{10, 3}, {20, 2}},
       {"＞【マジカル】", "0" + hit},
       3,
       5,
       16,
       1925},
      {"magical_at_hp7",
       9,
       7,
       5,
       5,
       {{10, 3}, {20, 2}},
       {"＞【マジカル】", "1" + hit},
       6,
       5,
       16,
       1925},
      {"heal_at_full",
       2,
       50,
       30,
       30,
       {{3, 2}, {20, 3}, {3, 2}},
       {"敵は【原石】を使った!!", "敵は【原石】を使った!!\rHPを12回復させた"},
       50,
       30,
       0,
       1625},
      {"heal_when_hurt",
       2,
       50,
       10,
       30,
       {{3, 2}, {20, 3}, {3, 0}},
       {"敵は【原石】を使った!!", "敵は【原石】を使った!!\rHPを10回復させた"},
       50,
       20,
       0,
       1625},
  };
}

// PlayTest already brings the Test base, so only the parameter interface is added; TestWithParam
// would bring a second one.
class EnemyTurnTest : public PlayTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(EnemyTurnTest, AnnouncesDrawsAndPlaysItsOutcome) {
  const TurnCase& c = GetParam();
  g.hp = c.hp;
  InBattle(c.e_lv, c.e_hp);
  g.e_maxhp = c.e_maxhp;
  for (auto [n, value] : c.draws) h.random.Expect(n, value);
  std::string enemy_shown;
  // The handler already in place is copied and still called first, so its own work goes on.
  // enemy_shown is overwritten at each present and ends as the caption of the last one.
  h.backend.on_present = [&, note = h.backend.on_present](const auto& present) {
    note(present);
    enemy_shown = f.e_state_l->Caption();
  };
  f.EnemyTurn();

  const std::string announcement = "敵・ＰＴウーLv" + std::to_string(c.e_lv) + "の攻撃!!";
  std::vector<std::string> expected;
  std::string marks = announcement;
  // The append yields the grown string and push_back copies it, so the entries carry 1 to 17
  // marks.
  for (int i = 0; i < 17; ++i) expected.push_back(marks += "＞");
  expected.insert(expected.end(), c.shown.begin(), c.shown.end());
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(ShownAt(announcement + "＞"), 25);
  EXPECT_EQ(g.hp, c.hp_after);
  EXPECT_EQ(g.e_hp, c.e_hp_after);
  EXPECT_EQ(Frames(ui::clRed), c.red_frames);
  // The 17 marks take 425; an ordinary blow or a miss adds 900 to make 1325, and the extra line of
  // a critical or magical blow adds 600 more.
  EXPECT_EQ(h.Now(), c.time);
  EXPECT_EQ(Scene(), "1.bmp");
  EXPECT_EQ(f.hp_l->Progress(), c.hp_after);
  // The turn's last pause already shows the enemy as the turn left it.
  EXPECT_EQ(enemy_shown, "ＰＴウーLv" + std::to_string(c.e_lv) + "-->" +
                             std::to_string(c.e_hp_after) + "/" + std::to_string(c.e_maxhp));
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(b->Enabled()) << b->Name();
  EXPECT_TRUE(g.battle_f);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EnemyTurnTest, ::testing::ValuesIn(TurnCases()),
                         [](const auto& info) { return info.param.name; });

class CommandsTest : public PlayTest {
 protected:
  // The enemy's answer to a blow: a miss, to keep the player's hit points.
  void EnemyMisses() { Script({{g.e_lv + 1, 0}, {20, 1}}); }
};

TEST_F(CommandsTest, AttackHitsCriticallyOrMissesThenTheEnemyAnswers) {
  struct Case {
    std::int32_t outcome;
    std::vector<std::string> shown;
    std::int32_t e_hp_after;
    int black_frames;
    std::int64_t time;
  };
  const std::string attack = "ウサの攻撃わっしょい＞＞＞＞＞＞＞＞＞＞＞＞＞＞＞";
  // 375 is 15 marks of 25, 300 passes before the first line, and each line then stands for 600.
  for (const Case& c : std::vector<Case>{
           {2, {"2ダメージ与えた!!"}, 8, 21, 375 + 300 + 600},
           {19, {"2ダメージ与えた!!"}, 8, 21, 375 + 300 + 600},
           {0, {"クリティカル!!", "9ダメージ与えた!!"}, 1, 21, 375 + 300 + 600 + 600},
           {1, {"Miss!!"}, 10, 0, 375 + 300 + 600},
       }) {
    SCOPED_TRACE("draw " + std::to_string(c.outcome));
    g.lv = 1;
    g.str = 0;
    InBattle(0, 10);
    h.audio->Clear();
    const std::int64_t start = h.Now();
    Script({{1, 0}, {20, c.outcome}});
    // EnemyMisses reads g.e_lv when it is called, so InBattle must have set the level first.
    EnemyMisses();
    h.Click(f.b1);

    // The player's blow, before the enemy's announcement, marks and miss.
    auto blow = shown;
    // The last 18 are the enemy's: its 17 marks and the miss.
    ASSERT_EQ(blow.size(), 15 + c.shown.size() + 18);
    blow.resize(15 + c.shown.size());
    EXPECT_EQ(blow[14], std::make_pair(start + 375, attack));
    for (std::size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(blow[15 + i].second, c.shown[i]);
    EXPECT_EQ(blow.back().first - start, c.time - 600);
    EXPECT_EQ(g.e_hp, c.e_hp_after);
    EXPECT_EQ(Frames(ui::clBlack), c.black_frames);
    EXPECT_EQ(h.Now() - start, c.time + 1325);
    EXPECT_EQ(f.e_state_l->Caption(), "ＰＴウーLv0-->" + std::to_string(c.e_hp_after) + "/10");
    EXPECT_EQ(h.SoundFiles(), std::vector<std::string>{"1.wav"});
    EXPECT_EQ(f.moji_l->Caption(), "Miss!!");
  }
}

TEST_F(CommandsTest, ThreeEnduresSaveTwelveToEighteenAndTheEnemyAnswersEach) {
  for (std::int32_t gain : {0, 2}) {
    SCOPED_TRACE(gain);
    InBattle(4, 30);
    g.up_exp = 0;
    h.audio->Clear();
    for (int press = 0; press < 3; ++press) {
      Script({{3, gain}});
      EnemyMisses();
      h.Click(f.b3);
      // The line stands for 600 before the enemy's missed turn of 1325, so its time is counted
      // back from now.
      EXPECT_EQ(ShownAt("取得予定経験知が" + std::to_string(gain + 4) + "ｕｐ！！"),
                h.Now() - 1325 - 600);
    }
    EXPECT_EQ(g.up_exp, 3 * (gain + 4));
    EXPECT_EQ(f.state_l4->Caption(), "STILL BOSS:0 / UPexp.:" + std::to_string(3 * (gain + 4)));
    EXPECT_EQ(h.SoundFiles(), (std::vector<std::string>{"binta.wav", "binta.wav", "binta.wav"}));
  }
}

TEST_F(CommandsTest, AnEscapeEndsTheBattleAndCostsAFifthOfTheScore) {
  // The fifth is cut towards zero: 4 loses nothing, 9 loses 1, 1000 loses 200, and -9 moves up by
  // 1 to -8.
  for (auto [score, left] : {std::pair{4, 4}, {9, 8}, {1000, 800}, {-9, -8}}) {
    SCOPED_TRACE(score);
    // Starting at the limit ShowStatus puts on hp makes the 75 gained visible: 1074 would be 999
    // after a refresh.
    g.hp = 999;
    g.lv = 5;
    g.score = score;
    g.combo = 3;
    InBattle(4, 30);
    h.audio->Clear();
    const std::int64_t start = h.Now();
    Script({{2, 0}});
    h.Click(f.b6);

    EXPECT_EQ(g.score, left);
    EXPECT_EQ(g.hp, 1074) << "the cap waits for the next refresh";
    EXPECT_FALSE(g.battle_f);
    EXPECT_EQ(g.combo, 3);
    EXPECT_EQ(f.moji_l->Caption(), "逃げる勝ちさ！\rウサは逃げた...");
    EXPECT_EQ(Scene(), "0.bmp");
    EXPECT_TRUE(f.b0->Visible());
    for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_EQ(h.SoundFiles(), std::vector<std::string>{"0.wav"});
    EXPECT_EQ(h.Now(), start);
  }
}

TEST_F(CommandsTest, AFailedEscapeGivesTheEnemyItsTurnAtOnce) {
  g.hp = 0;  // a Judge before the enemy's turn would show a death first
  InBattle(4, 30);
  g.hp = 0;
  Script({{2, 1}});
  EnemyMisses();
  Script({{8, 0}});  // the death after the enemy's turn: a revival
  h.Click(f.b6);

  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::make_pair(std::int64_t{0}, std::string("負け犬か！逃がさない！")));
  // The taunt stands for 600, and the first mark comes 25 later.
  EXPECT_EQ(shown[1], std::make_pair(std::int64_t{625}, std::string("敵・ＰＴウーLv4の攻撃!!＞")));
  EXPECT_EQ(h.SoundFiles()[0], "1.wav");
}

// An item or a summon can leave the enemy at 0 without resolving it; a failed escape then gives
// it a turn.
TEST_F(CommandsTest, AnEnemyTurnAgainstABeatenEnemyEndsTheBattle) {
  g.lv = 5;
  InBattle(3, 0);
  Script({{2, 1}});
  EnemyMisses();
  Script({{10, 0}, {25, 0}, {3, 1}, {5, 0}});  // the victory
  h.Click(f.b6);

  EXPECT_FALSE(g.battle_f);
  EXPECT_EQ(Scene(), "0.bmp");
  EXPECT_TRUE(f.b0->Visible());
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_FALSE(b->Enabled()) << b->Name();
}

TEST_F(CommandsTest, ClicksDuringAnAnimationWaitAndMeetTheControlsAsTheyAreThen) {
  g.lv = 1;
  g.exp = 0;
  // A second attack pressed during the first is played after it: the enemy still lives.
  InBattle(0, 10);
  // 100 falls among the first attack's marks, which last until 375. Two whole rounds are scripted
  // below, and two blows of 2 take the enemy from 10 to 6.
  h.QueueClick(f.b1, h.Now() + 100);
  Script({{1, 0}, {20, 2}});
  EnemyMisses();
  Script({{1, 0}, {20, 2}});
  EnemyMisses();
  h.Click(f.b1);
  EXPECT_EQ(g.e_hp, 6);

  // An attack pressed during the winning blow finds the commands disabled and does nothing.
  InBattle(0, 2);
  h.QueueClick(f.b1, h.Now() + 100);
  // This blow of 2 takes the enemy to 0, so the victory's draws follow at once, with none for an
  // enemy's answer or for the queued attack.
  Script({{1, 0}, {20, 2}});
  Script({{10, 0}, {25, 0}, {3, 1}, {5, 0}});  // the victory
  h.Click(f.b1);
  EXPECT_FALSE(g.battle_f);
  EXPECT_FALSE(f.b1->Enabled());
}

}  // namespace
