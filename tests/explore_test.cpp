/*
 * Checks what a click on b0 does when it leads to an exploration event, and how it can turn into a
 * battle instead. A first draw of 0 out of 8 asks for a second one out of 28, called v here, which
 * selects the event; the table covers v from 0 to 27. Draws and answers to the question have to be
 * queued before the click, because the whole event, waits included, has run when Click returns.
 * The tests after the table look at limits: healing at a high level, hit points above the cap, a
 * full stock count and the repair of bad values.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/support/play_test.h"

namespace {

using test_support::PlayTest;
using Unanswered = test_support::GameHarness::Unanswered;

// One event with its input and outcome. The draws in more_draws follow those of 8 and 28, and time
// is the clock when the click has been dealt with.
struct EventCase {
  std::string name;
  int v;
  std::int32_t hp;
  std::vector<std::pair<std::int32_t, std::int32_t>> more_draws;
  // Empty when no question is asked, and also when the question is left unanswered through the
  // last field.
  std::optional<ui::ModalResult> answer;
  std::string message;
  int stone;  // the stock entry that gains one, or 0
  std::int32_t hp_after;
  std::string scene;
  std::int64_t time;
  // The question left without an answer instead.
  std::optional<Unanswered> left = {};
};

std::vector<EventCase> EventCases() {
  // A find changes no hit points, takes no time and shows the same picture whatever the stone, so
  // just v, the message and the stock entry vary. The name stays empty and is filled in at the
  // end.
  const auto find = [](int v, const char* message, int stone) {
    return EventCase{"", v, 40, {}, {}, message, stone, 40, "trager.bmp", 0};
  };
  std::vector<EventCase> cases;
  for (int v = 0; v <= 9; ++v) cases.push_back(find(v, "【緋石】を発見した!!", 105));
  for (int v = 10; v <= 13; ++v) cases.push_back(find(v, "【羽石】を発見した!!", 106));
  cases.push_back(find(14, "【月石】を発見した!!", 107));
  for (int v : {15, 16})
    cases.push_back({"", v, 40, {}, {}, "なにも発見できず。", 0, 40, "0.bmp", 0});
  for (int v : {17, 18}) cases.push_back(find(v, "海の【召喚石】を発見した!!", 5));
  cases.push_back(find(19, "月の【召喚石】を発見した!!", 6));
  cases.push_back(find(20, "太陽の【召喚石】を発見した!!", 7));
  // Healing at level 1 is 10 plus the draw of 10, so a 7 gives 17 and takes 40 hit points to 57.
  // The 25 is missing from this list because it has events of its own.
  for (int v : {21, 22, 23, 24, 26})
    cases.push_back({"",
                     v,
                     40,
                     {{10, 7}},
                     {},
                     "回復のマーチが聞こえる、ラッタカ！\rＨＰが17回復！",
                     0,
                     57,
                     "m.bmp",
                     300});
  // With v 25 the hit points decide: at 50 the bomb goes off without a question, while from 51 the
  // gamble is offered. The two rows sit on either side of that border.
  cases.push_back({"bomb_at_hp50",
                   25,
                   50,
                   {},
                   {},
                   "島の妖精たちが集結した!!\rピクシーボムによって島の一部が崩壊した!!",
                   0,
                   50,
                   "p2.bmp",
                   600});
  cases.push_back({"gamble_at_hp51_declined",
                   25,
                   51,
                   {},
                   ui::ModalResult::No,
                   "もったいナーイ\rパンプキンはさっていった...",
                   0,
                   51,
                   "p1.bmp",
                   300});
  // A question closed unanswered declines, however it is closed.
  for (auto [name, how] :
       {std::pair{"gamble_closed_by_the_window_manager", Unanswered::CloseRequest},
        std::pair{"gamble_left_with_escape", Unanswered::Escape}})
    cases.push_back({name,
                     25,
                     51,
                     {},
                     {},
                     "もったいナーイ\rパンプキンはさっていった...",
                     0,
                     51,
                     "p1.bmp",
                     300,
                     how});
  // Heads adds 100 without a cap at this point, so 950 becomes 1050; the later test on the cap
  // shows when it is cut.
  cases.push_back({"gamble_at_hp950_heads",
                   25,
                   950,
                   {{2, 1}},
                   ui::ModalResult::Yes,
                   "表!!!\rHP+100!!",
                   0,
                   1050,
                   "p1.bmp",
                   300});
  cases.push_back({"gamble_at_hp51_tails",
                   25,
                   51,
                   {{2, 0}},
                   ui::ModalResult::Yes,
                   "裏!!!\rHPが1になってしまった････",
                   0,
                   1,
                   "p1.bmp",
                   300});
  // A 0 out of 15 makes v 27 the rare find. Other results start a battle, which this table can't
  // express, so they are tested separately.
  cases.push_back(
      {"", 27, 40, {{15, 0}}, {}, "なんと【天石】を発見した!!", 108, 40, "trager.bmp", 0});
  // Test names have to be unique within the suite. The rows left unnamed each have a different v,
  // and the several rows for v 25 bring their own names.
  for (EventCase& c : cases)
    if (c.name.empty()) c.name = "v" + std::to_string(c.v);
  return cases;
}

class EventTest : public PlayTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventTest, PlaysItsMessagesPictureAndEffect) {
  const EventCase& c = GetParam();
  g.hp = c.hp;
  g.lv = 1;
  // For events without a find this sets entry 0, which must then still be 3 afterwards. For a find
  // the entry starts at 3, so gaining one is told apart from being set to 1.
  g.stock[c.stone] = 3;
  Script({{8, 0}, {28, c.v}});
  for (auto [n, value] : c.more_draws) h.random.Expect(n, value);
  if (c.answer) h.Answer(*c.answer);
  if (c.left) h.Leave(*c.left);
  const bool asked = c.answer || c.left;
  h.Click(f.b0);

  EXPECT_EQ(f.moji_l->Caption(), c.message);
  EXPECT_EQ(g.hp, c.hp_after);
  EXPECT_EQ(Scene(), c.scene);
  EXPECT_EQ(h.Now(), c.time);
  // Goes through the whole stock, so a stone credited to a wrong entry shows up as well as one
  // that is missing.
  for (int index = 0; index < 513; ++index)
    EXPECT_EQ(g.stock[index], index == c.stone ? (c.stone ? 4 : 3) : 0) << index;
  EXPECT_FALSE(g.battle_f);
  EXPECT_TRUE(f.b0->Visible());
  EXPECT_FALSE(f.b1->Enabled());
  // An event leaves the travel count alone; a battle start raises it.
  EXPECT_EQ(g.travel, 0);
  // The click itself plays the first sound, and the question adds the second.
  std::vector<std::string> sounds{"3.wav"};
  if (asked) sounds.push_back("1.wav");
  EXPECT_EQ(h.SoundFiles(), sounds);
  if (asked) {
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_EQ(h.boxes[0].text, "カケするか？コインが表ならHP+100、裏ならHP1ダ\rするカ？");
    EXPECT_EQ(h.boxes[0].kind, ui::MessageBoxForm::Kind::YesNo);
    EXPECT_FALSE(h.boxes[0].close_button);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, EventTest, ::testing::ValuesIn(EventCases()),
                         [](const auto& info) { return info.param.name; });

class ExploreTest : public PlayTest {};

// At level 99 the fixed part of the healing is 500, against 10 at level 1; with the draw of 9 that
// makes 509, and 100 becomes 609.
TEST_F(ExploreTest, TheHealingTuneShowsItsFirstLineForAStepAndHealsByLevel) {
  g.hp = 100;
  g.lv = 99;
  Script({{8, 0}, {28, 21}, {10, 9}});
  h.Click(f.b0);
  EXPECT_EQ(Shown(),
            (std::vector<std::string>{"回復のマーチが聞こえる、ラッタカ！",
                                      "回復のマーチが聞こえる、ラッタカ！\rＨＰが509回復！"}));
  EXPECT_EQ(ShownAt("回復のマーチが聞こえる、ラッタカ！\rＨＰが509回復！"), 300);
  EXPECT_EQ(g.hp, 609);
}

TEST_F(ExploreTest, HeadsAboveTheCapIsCappedByTheNextRefresh) {
  g.hp = 950;
  Script({{8, 0}, {28, 25}, {2, 1}});
  h.Answer(ui::ModalResult::Yes);
  h.Click(f.b0);
  EXPECT_EQ(g.hp, 1050);
  // The cap is applied by the timer's refresh and not by the event, so the 1050 stands until the
  // timer has been enabled and has had time to fire.
  f.Timer1.SetEnabled(true);
  h.RunFor(60);
  EXPECT_EQ(g.hp, 999);
}

// A count stops at 255 instead of wrapping round to 0, and the neighbouring entry must not gain
// anything either.
TEST_F(ExploreTest, AFindOfAFullCountKeepsIt) {
  g.stock[105] = 255;
  Script({{8, 0}, {28, 0}});
  h.Click(f.b0);
  EXPECT_EQ(g.stock[105], 255);
  EXPECT_EQ(g.stock[106], 0);
}

// A first draw other than 0 and v 27 without the rare find start the same battle.
TEST_F(ExploreTest, ABattleStartRepairsHpComboAndLevelBeforeTheEnemy) {
  for (bool from_v27 : {false, true}) {
    SCOPED_TRACE(from_v27 ? "from v 27" : "from the first draw");
    // Both rounds share one fixture, so the second would otherwise start with the repaired values
    // of the first. That also goes for b0, which the battle start hides, and for the wait, which
    // the fresh state does not keep.
    g = {};
    g.wait = 300;
    g.hp = -3;
    g.lv = 0;
    g.exp = 40;
    g.travel = 5;
    f.b0->SetVisible(true);
    if (from_v27)
      Script({{8, 0}, {28, 27}, {15, 14}});
    else
      Script({{8, 7}});
    // A weak enemy of level 1: its hit points show that it was made for the repaired level.
    Script({{30, 1}, {10, 0}, {2, 1}});
    h.Click(f.b0);

    EXPECT_TRUE(g.battle_f);
    EXPECT_EQ(g.travel, 6);
    EXPECT_EQ(g.hp, 50);
    EXPECT_EQ(g.combo, 1);
    EXPECT_EQ(g.lv, 1);
    EXPECT_EQ(g.exp, 0);
    EXPECT_EQ(g.e_name, "よわっこLv1");
    // 3 * 1 plus the draw of 1 gives 4. Had the enemy been made before the repair, level 0 would
    // have left it with 1.
    EXPECT_EQ(g.e_maxhp, 4);
    EXPECT_FALSE(f.b0->Visible());
    for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(b->Enabled()) << b->Name();
    EXPECT_EQ(f.e_state_l->Caption(), "よわっこLv1-->4/4");
    EXPECT_EQ(f.state_l4->Caption(), "STILL BOSS:" + std::to_string(g.boss_cnt) + " / UPexp.:0");
  }
}

}  // namespace
