/*
 * Presses the debug row's buttons and checks which state each one changes and whether it reaches
 * the save file. The level cap and the best score are not the buttons' work: ShowStatus applies
 * them, so two tests call it after the click to see the final values.
 */
#include <gtest/gtest.h>

#include "state/save_file.h"
#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

class DebugRowTest : public ::testing::Test {
 protected:
  DebugRowTest() {
    h.AddSound("5.wav");
    // The reset's save goes into dat, so the folder has to exist first.
    std::filesystem::create_directories(h.dir.path() / "dat");
    // The row lies below the normal window height, so the window is stretched to let clicks reach
    // it.
    f.SetOuterHeight(458);
  }
  // Declared first because f and g refer into it.
  GameHarness h;
  game::TForm1& f = *h.form;
  game::GameVars& g = h.vars;
};

TEST_F(DebugRowTest, ResetWipesTheProgressAndSavesIt) {
  g.lv = 40;
  g.exp = 12;
  g.hp = 3;
  g.str = 9;
  g.kawaii = 30;
  g.stage = 6;
  g.boss_cnt = 4;
  g.travel = 50;
  g.hi_score = 9000;
  g.hi_name = "先代";
  g.stock.fill(7);
  g.score = 1200;
  g.combo = 5;
  g.p_name = "ミネコ";
  h.Click(f.Button1);

  EXPECT_EQ(std::tie(g.lv, g.exp, g.hp, g.str, g.kawaii, g.stage, g.boss_cnt, g.travel, g.hi_score),
            std::make_tuple(1, 0, 50, 0, 0, 1, 0, 0, 0));
  EXPECT_EQ(g.hi_name, "");
  EXPECT_EQ(g.stock, decltype(g.stock){});
  EXPECT_EQ(std::tie(g.score, g.combo), std::make_tuple(1200, 5)) << "score and combo stay";
  EXPECT_EQ(h.SoundFiles(), std::vector<std::string>{"5.wav"});
  game::GameVars saved;
  game::ReadSaveFile(saved, h.dir.path() / "dat" / "my.dat");
  EXPECT_EQ(std::tie(saved.lv, saved.hp, saved.score), std::make_tuple(1, 50, 1200));

  f.ShowStatus();
  EXPECT_EQ(g.hi_score, 1200) << "the next refresh records the score as the best";
  EXPECT_EQ(g.hi_name, "ミネコ");
}

TEST_F(DebugRowTest, ItemAllSetsTheListedCountsAndLeavesTheRest) {
  g.stock[8] = 9;
  g.stock[108] = 4;
  // A start of 200 that ends at 1 shows the count is overwritten, not raised.
  g.stock[1] = 200;
  h.Click(f.BitBtn1);
  h.Click(f.BitBtn1);
  for (int i : {1, 3, 4, 5, 6, 7, 101, 102, 103, 104}) EXPECT_EQ(g.stock[i], 1) << i;
  for (int i : {2, 105, 106, 107}) EXPECT_EQ(g.stock[i], 2) << i;
  EXPECT_EQ(g.stock[8], 9);
  EXPECT_EQ(g.stock[108], 4);
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "dat" / "my.dat")) << "nothing is saved";
}

TEST_F(DebugRowTest, LevelUpIsCappedByTheNextRefresh) {
  g.lv = 99;
  h.Click(f.Button3);
  EXPECT_EQ(g.lv, 100);
  f.ShowStatus();
  EXPECT_EQ(g.lv, 99);
  EXPECT_TRUE(h.audio->Sounds().empty());
}

}  // namespace
