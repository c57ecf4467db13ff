/*
 * Sets game variables directly, calls ShowStatus and checks the captions, gauges and colours on
 * the form. A refresh also writes back to the variables, capping some and recording a new best
 * score, so those are checked too. Changes become visible at the next ShowStatus call, and the hit
 * point gauge can need two calls, because the first one still clamps by the design maximum.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

class StatusTest : public ::testing::Test {
 protected:
  // Must be declared before f and g, which are bound to its contents in declaration order.
  GameHarness h;
  game::TForm1& f = *h.form;
  game::GameVars& g = h.vars;
};

TEST_F(StatusTest, TheStatusTextShowsTheExample) {
  g.p_name = "ミネコ";
  g.stage = 1;
  g.lv = 3;
  g.exp = 40;
  g.hp = 55;
  g.str = 2;
  g.travel = 4;
  f.ShowStatus();
  EXPECT_EQ(
      f.state_l->Caption(),
      "ミネコ in STAGE1\r\rLV-->3\rexp-->40/99\r\rHP-->55\r\rSTR-->2\rKAWAII-->0\rTRAVEL-->4");
  EXPECT_EQ(f.state_l->Font().color, ui::clBlack);
}

TEST_F(StatusTest, TheFirstRefreshOfARun) {
  f.ShowStatus();
  EXPECT_EQ(f.e_state_l->Caption(), "-->0/0");
  EXPECT_EQ(f.combo_l->Caption(), "COMBO:0");
  EXPECT_EQ(f.state_l4->Caption(), "STILL BOSS:0 / UPexp.:0");
  EXPECT_EQ(f.score_l->Caption(), "SCORE:0");
  EXPECT_EQ(f.s8->Caption(), "ｸﾞｰｼﾞｰｸﾞｰｼﾞｰ,0");
  EXPECT_EQ(f.i7->Caption(), "月石,0");
}

TEST_F(StatusTest, WarningColourBelowTenHitPoints) {
  // The border lies between 9 and 10, and zero and negative values count as low. The order makes
  // the colour go from red to black and back, so a colour that sticks would fail.
  for (auto [hp, colour] : {std::pair{9, ui::clRed},
                            {10, ui::clBlack},
                            {0, ui::clRed},
                            {-4, ui::clRed},
                            {999, ui::clBlack}}) {
    g.hp = hp;
    f.ShowStatus();
    EXPECT_EQ(f.state_l->Font().color, colour) << hp;
  }
}

TEST_F(StatusTest, OnlyAHigherScoreIsRecordedAsTheBest) {
  g.p_name = "ミネコ";
  g.hi_name = "先代";
  // Starts from a tie at 500, which must leave the old holder's name. Just one point more replaces
  // both score and name.
  g.score = g.hi_score = 500;
  f.ShowStatus();
  EXPECT_EQ(g.hi_name, "先代");
  g.score = 501;
  f.ShowStatus();
  EXPECT_EQ(g.hi_score, 501);
  EXPECT_EQ(g.hi_name, "ミネコ");
}

TEST_F(StatusTest, CapsAreAppliedAtEachRefresh) {
  g.lv = 120;
  g.hp = 1234;
  g.str = 100;
  g.kawaii = 150;
  g.travel = 100;
  g.exp = 105;
  f.ShowStatus();
  // exp is the exception: it stays at 105 although its gauge stops at 99.
  EXPECT_EQ(std::tie(g.lv, g.hp, g.str, g.kawaii, g.travel, g.exp),
            std::make_tuple(99, 999, 99, 99, 99, 105));
  EXPECT_NE(f.state_l->Caption().find("HP-->999"), std::string::npos);
  EXPECT_NE(f.state_l->Caption().find("exp-->105/99"), std::string::npos);
  EXPECT_EQ(f.exp_l->Progress(), 99);
  EXPECT_EQ(f.hp_l->Progress(), 100) << "the first refresh clamps by the design maximum";
  f.ShowStatus();
  EXPECT_EQ(f.hp_l->Progress(), 999);
}

TEST_F(StatusTest, TheEnemyGaugeSetsItsMaximumFirst) {
  g.e_name = "ＰＴウーLv1";
  g.e_maxhp = 9;
  // The caption shows the raw number while the bar is held within 0 and the maximum: -3 gives no
  // width, and 18 of 9 gives 9.
  g.e_hp = -3;
  f.ShowStatus();
  EXPECT_EQ(f.e_state_l->Caption(), "ＰＴウーLv1-->-3/9");
  EXPECT_EQ(f.e_state2->BarWidth(), 0);
  g.e_hp = 18;
  f.ShowStatus();
  EXPECT_EQ(f.e_state_l->Caption(), "ＰＴウーLv1-->18/9");
  EXPECT_EQ(f.e_state2->Progress(), 9);
}

TEST_F(StatusTest, StoneCaptionsShowTheirCounts) {
  // Stocks 1 to 8 belong to the s buttons and 101 to 108 to the i buttons. 255 is the largest
  // count a byte can hold.
  g.stock[1] = 3;
  g.stock[108] = 255;
  f.ShowStatus();
  EXPECT_EQ(f.s1->Caption(), "くちべに,3");
  EXPECT_EQ(f.i8->Caption(), "天石,255");
}

TEST_F(StatusTest, AnUnchangedStateRepaintsNothing) {
  f.Show();
  f.ShowStatus();
  f.ShowStatus();  // the hp gauge settles under its real maximum
  // Flushes what the earlier refreshes left to paint, so the count taken next is a clean baseline.
  f.Update();
  std::size_t presents = h.backend.presents.size();
  f.ShowStatus();
  EXPECT_FALSE(f.HasDirty());
  f.Update();
  EXPECT_EQ(h.backend.presents.size(), presents);
}

TEST_F(StatusTest, RefreshesOfAnUnchangedGameStillShowEveryLaterChange) {
  g.hp = 500;
  for (int refresh = 0; refresh < 4; ++refresh) f.ShowStatus();
  EXPECT_EQ(f.hp_l->Progress(), 500) << "the gauge settled before the refreshes went quiet";
  // Each pair is a change and the check that it reached the form. The changes add up, since
  // nothing is reset between them.
  const std::vector<std::pair<std::function<void()>, std::function<bool()>>> changes{
      {[&] { g.stock[104] = 2; }, [&] { return f.i4->Caption() == "竜王石,2"; }},
      {[&] { g.stock[7] = 1; }, [&] { return f.s7->Caption() == "太陽少女,1"; }},
      {[&] { g.e_name = "よわっこLv1"; },
       [&] { return f.e_state_l->Caption() == "よわっこLv1-->0/0"; }},
      {[&] { g.p_name = "ミネコ"; },
       [&] { return f.state_l->Caption().rfind("ミネコ in", 0) == 0; }},
      {[&] { g.combo = 7; }, [&] { return f.combo_l->Caption() == "COMBO:7"; }},
      {[&] { g.up_exp = 5; }, [&] { return f.state_l4->Caption() == "STILL BOSS:0 / UPexp.:5"; }},
      {[&] { g.hp = 3; }, [&] { return f.hp_l->Progress() == 3; }},
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i].first();
    f.ShowStatus();
    EXPECT_TRUE(changes[i].second()) << "change " << i;
    // Two further refreshes without a change make the game quiet again, so the next change also
    // has to be noticed after idle refreshes.
    f.ShowStatus();
    f.ShowStatus();
  }
}

}  // namespace
