/*
 * Hides a picture file, presses a button that needs it, and checks that one error box leaves the
 * game playable. The Script pairs give the bound and result of the random draws in order, so they
 * also show how far the game got before the load failed. Each test then presses again, to prove
 * that play goes on from the state the fault left.
 */
#include <gtest/gtest.h>

#include "tests/support/play_test.h"

namespace {

using test_support::PlayTest;

class BattleFaultTest : public PlayTest {
 protected:
  std::filesystem::path Picture(const std::string& name) const {
    return h.dir.path() / "cg" / name;
  }
  // The rename keeps the picture for Restore, which must be given the same name.
  void Hide(const std::string& name) {
    std::filesystem::rename(Picture(name), Picture(name + ".away"));
  }
  void Restore(const std::string& name) {
    std::filesystem::rename(Picture(name + ".away"), Picture(name));
  }
  // A failing ASSERT leaves only this helper, before boxes[0] is read from an empty list; the
  // calling test runs on.
  void ExpectOneErrorBoxNaming(const std::string& name) {
    ASSERT_EQ(h.boxes.size(), 1u);
    EXPECT_EQ(h.boxes[0].kind, ui::MessageBoxForm::Kind::Error);
    EXPECT_NE(h.boxes[0].text.find(name), std::string::npos) << h.boxes[0].text;
  }
  void ExpectBattleOn() {
    EXPECT_TRUE(g.battle_f);
    EXPECT_FALSE(f.b0->Visible());
    for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(b->Enabled()) << b->Name();
  }
};

TEST_F(BattleFaultTest, AMissingVictoryPictureLeavesTheEnemyDefeatedUntilTheNextBlow) {
  g.lv = 3;
  g.score = 40;
  g.combo = 2;
  InBattle(2, 3);
  Hide("99.bmp");
  h.Answer(ui::ModalResult::Ok);
  Script({{3, 2}, {20, 5}});  // a blow of 6 fells the enemy
  h.Click(f.b1);

  ExpectOneErrorBoxNaming("99.bmp");
  ExpectBattleOn();
  // 3 - 6: the blow stays counted though the victory is not.
  EXPECT_EQ(g.e_hp, -3);
  EXPECT_EQ(g.score, 40) << "nothing is paid for a victory that was not played";
  EXPECT_EQ(g.combo, 2);
  EXPECT_TRUE(h.random.Exhausted()) << "the enemy takes no turn after the fault";

  // With the picture back, the next blow resolves the victory and a new battle can start.
  Restore("99.bmp");
  // The first two draws are the new blow; the other four belong to the victory that the fault had
  // held back.
  Script({{3, 0}, {20, 5}, {10, 0}, {25, 0}, {3, 1}, {5, 0}});
  h.Click(f.b1);
  EXPECT_FALSE(g.battle_f);
  EXPECT_EQ(g.score, 40 + 20);
  EXPECT_EQ(Scene(), "0.bmp");
  Script({{8, 1}, {30, 1}, {10, 0}, {2, 0}});
  h.Click(f.b0);
  EXPECT_EQ(g.e_name, "よわっこLv3");
  ExpectBattleOn();
}

TEST_F(BattleFaultTest, AMissingEnemyPictureStopsTheBattleStartAndPlayGoesOn) {
  g.lv = 9;
  g.hp = 80;
  g.e_name = "よわっこLv9";
  g.e_hp = -2;  // the last enemy, defeated
  g.e_maxhp = 27;
  Hide("1.bmp");
  h.Answer(ui::ModalResult::Ok);
  // The draws end at the choice of the enemy, because its picture is loaded before its name and
  // hit points are set.
  Script({{8, 1}, {30, 1}, {10, 1}, {2, 0}, {2, 0}});  // a PT enemy of level 9 shows "1.bmp"
  h.Click(f.b0);

  ExpectOneErrorBoxNaming("1.bmp");
  ExpectBattleOn();
  EXPECT_EQ(g.travel, 1);
  EXPECT_EQ(g.boss_cnt, 1);
  EXPECT_EQ(g.e_lv, 9);
  EXPECT_EQ(g.e_name, "よわっこLv9") << "the new enemy got no name";
  EXPECT_EQ(g.e_hp, -2);

  // The commands work on what is there: the next blow ends the battle, the next press starts one.
  Script({{10, 0}, {20, 5}, {10, 0}, {25, 0}, {4, 1}, {5, 0}});
  h.Click(f.b1);
  EXPECT_FALSE(g.battle_f);
  EXPECT_TRUE(f.b0->Visible());
  // The fifth draw is 1 instead of 0, so a ＷＨ enemy comes, which does not need the hidden picture.
  Script({{8, 1}, {30, 1}, {10, 1}, {2, 0}, {2, 1}, {10, 0}, {10, 1}});
  h.Click(f.b0);
  EXPECT_EQ(g.e_name, "ＷＨクママLv9");
  EXPECT_EQ(g.e_hp, 41);
  ExpectBattleOn();
  EXPECT_EQ(h.boxes.size(), 1u);
}

TEST_F(BattleFaultTest, AStoneFoundWithoutItsPictureIsKeptAndPlayGoesOn) {
  g.hp = 40;
  g.stock[105] = 3;
  Hide("trager.bmp");
  h.Answer(ui::ModalResult::Ok);
  // A first draw of 0 brings a find instead of a battle, and 0 of 28 makes it this stone.
  Script({{8, 0}, {28, 0}});
  h.Click(f.b0);

  ExpectOneErrorBoxNaming("trager.bmp");
  EXPECT_EQ(f.moji_l->Caption(), "【緋石】を発見した!!");
  EXPECT_EQ(g.stock[105], 4) << "the stone is counted before its picture";
  EXPECT_EQ(Scene(), "0.bmp") << "the scene keeps its picture";
  EXPECT_FALSE(g.battle_f);
  EXPECT_TRUE(f.b0->Visible());

  // The next press plays as usual.
  Script({{8, 0}, {28, 15}});
  h.Click(f.b0);
  EXPECT_EQ(f.moji_l->Caption(), "なにも発見できず。");
  EXPECT_EQ(h.boxes.size(), 1u);
}

}  // namespace
