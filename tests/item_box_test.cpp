/*
 * Plays the item box, and the summon box beside it, through button clicks: what an item changes,
 * how long it takes, what it shows and plays, and which buttons the boxes offer. The tests set the
 * game variables g, click on the form f and read both back, with time taken from the harness h.
 * NewSounds and NewCentres return what was recorded since their last call, so a bare call drops
 * what the set-up caused. The game's random draws are scripted before the action that makes them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/stones_test.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

using ItemBoxTest = test_support::StonesTest;
using test_support::PictureColor;

// The values an item may change. A row gives the full set before and after, so a change to a value
// the item should leave alone fails too.
struct Stats {
  std::int32_t hp, e_hp, kawaii, travel, score, combo;
};

struct ItemCase {
  // A pointer to member, so the table can name a button without a form; it is applied to the
  // fixture's f.
  ui::TButton* game::TForm1::*button;
  int stone;
  bool battle;
  Stats before, after;
  const char* use;
  // The two parts of the final message. The second may hold a line break of its own, as for i7
  // outside a battle.
  std::string first, second;
  int flash_ms;
};

// One arrow for each of the 13 steps of 25 ms counted in the expected time.
const std::string kArrows = [] {
  std::string arrows;
  for (int i = 0; i < 13; ++i) arrows += "→";
  return arrows;
}();

TEST_F(ItemBoxTest, EveryItemInAndOutOfBattle) {
  using game::TForm1;
  // The numbers sit on the edges of the rules. Halving rounds down, 7 to 3 and 1 to 0; doubling
  // 600 HP stops at 999. Outside a battle i7 adds 12 × 10 × 4 = 480 to a score of 100, and i8 adds
  // the score times the combo, 1000 + 1000 × 3 = 4000, stopping at the largest 32-bit value. Using
  // an item sets the combo back to 1, except i8 in battle, which adds 10 up to a limit of 999.
  const ItemCase cases[] = {
      {&TForm1::i1,
       101,
       false,
       {50, 0, 5, 12, 100, 3},
       {60, 0, 5, 12, 100, 1},
       "【原石】を使った!!",
       "限界が伸びる!!",
       "HPが10upした!!",
       11 * 6},
      {&TForm1::i2,
       102,
       true,
       {50, 30, 5, 12, 100, 2},
       {70, 30, 5, 12, 100, 1},
       "【隕石】を使った!!",
       "限界が大きく伸びる!!",
       "HPが20upした!!",
       11 * 6},
      {&TForm1::i3,
       103,
       false,
       {50, 0, 5, 12, 100, 1},
       {80, 0, 5, 12, 100, 1},
       "【魔石】を使った!!",
       "限界がグンと伸びる!!",
       "HPが30upした!!",
       11 * 6},
      {&TForm1::i4,
       104,
       true,
       {50, 30, 5, 12, 100, 2},
       {100, 30, 5, 12, 100, 1},
       "【竜王石】を使った!!",
       "限界がものすごく伸びる!!",
       "HPが50upした!!",
       21 * 6},
      {&TForm1::i5,
       105,
       false,
       {50, 0, 5, 12, 100, 2},
       {55, 0, 5, 12, 100, 1},
       "【緋石】を使った!!",
       "限界がほんの少し伸びる!!",
       "HPが5upした!!",
       31 * 10},
      {&TForm1::i5,
       105,
       true,
       {50, 1, 5, 12, 100, 2},
       {50, 0, 5, 12, 100, 1},
       "【緋石】を使った!!",
       "敵に石が攻撃した!!",
       "敵のＨＰを半減させた!!",
       31 * 10},
      {&TForm1::i5,
       105,
       true,
       {50, 7, 5, 12, 100, 2},
       {50, 3, 5, 12, 100, 1},
       "【緋石】を使った!!",
       "敵に石が攻撃した!!",
       "敵のＨＰを半減させた!!",
       31 * 10},
      {&TForm1::i6,
       106,
       false,
       {600, 0, 5, 12, 100, 2},
       {999, 0, 5, 12, 100, 1},
       "【羽石】を使った!!",
       "石が白い羽に変わった!!",
       "HPが２倍になった!!",
       31 * 10},
      {&TForm1::i6,
       106,
       true,
       {600, 40, 5, 12, 100, 2},
       {600, 80, 5, 12, 100, 1},
       "【羽石】を使った!!",
       "石が黒い羽に変わった!!",
       "敵のＨＰが２倍になった!!",
       31 * 10},
      {&TForm1::i7,
       107,
       false,
       {50, 0, 5, 0, 100, 4},
       {50, 0, 5, 0, 100, 1},
       "【月石】を使った!!",
       "月が石を照らした!!",
       "TRAVEL:0×10×Comboが点数に加算!!\rTRAVELは0に。",
       31 * 10},
      {&TForm1::i7,
       107,
       false,
       {50, 0, 5, 12, 100, 4},
       {50, 0, 5, 0, 580, 1},
       "【月石】を使った!!",
       "月が石を照らした!!",
       "TRAVEL:12×10×Comboが点数に加算!!\rTRAVELは0に。",
       31 * 10},
      {&TForm1::i7,
       107,
       true,
       {50, 30, 5, 12, 100, 4},
       {50, 30, 6, 12, 100, 1},
       "【月石】を使った!!",
       "月が魅力を引き出した!!",
       "【かわいい】が1up!!",
       31 * 10},
      {&TForm1::i8,
       108,
       false,
       {50, 0, 5, 12, 1000, 3},
       {50, 0, 5, 12, 4000, 1},
       "【天石】を使った!!",
       "天が石を照らした!!",
       "＞得点２倍",
       31 * 10},
      {&TForm1::i8,
       108,
       false,
       {50, 0, 5, 12, 0, 3},
       {50, 0, 5, 12, 0, 1},
       "【天石】を使った!!",
       "天が石を照らした!!",
       "＞得点２倍",
       31 * 10},
      {&TForm1::i8,
       108,
       false,
       {50, 0, 5, 12, kMax - 100, 1},
       {50, 0, 5, 12, kMax, 1},
       "【天石】を使った!!",
       "天が石を照らした!!",
       "＞得点２倍",
       31 * 10},
      {&TForm1::i8,
       108,
       true,
       {50, 30, 5, 12, 100, 4},
       {50, 30, 5, 12, 100, 14},
       "【天石】を使った!!",
       "＞天の列なり",
       "Comboが＋１０！",
       31 * 10},
      {&TForm1::i8,
       108,
       true,
       {50, 30, 5, 12, 100, 995},
       {50, 30, 5, 12, 100, 999},
       "【天石】を使った!!",
       "＞天の列なり",
       "Comboが＋１０！",
       31 * 10},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(std::string(c.use) + " " + c.first + " combo " + std::to_string(c.before.combo));
    // The rows share one form, so each starts from outside a battle whatever the row before it
    // left.
    g.battle_f = false;
    f.DisableCommands();
    g.hp = c.before.hp;
    g.kawaii = c.before.kawaii;
    g.travel = c.before.travel;
    g.score = c.before.score;
    g.combo = c.before.combo;
    g.e_hp = 0;
    if (c.battle) {
      InBattle(1, c.before.e_hp);
      // Below the 80 that i6 gives an enemy with 40, so that row also shows that the doubling is
      // not held to the maximum.
      g.e_maxhp = 50;
    }
    // Two, so that a single use has to leave exactly one.
    g.stock[c.stone] = 2;
    h.Click(f.b4);
    ASSERT_TRUE((f.*c.button)->Showing());
    NewSounds();
    shown.clear();
    std::int64_t start = h.Now();
    h.Click(f.*c.button);

    // The flash, the 13 arrows and two pauses of 300 ms. For i1 that is 66 + 325 + 600 = 991.
    EXPECT_EQ(h.Now() - start, c.flash_ms + 13 * 25 + 300 + 300);
    EXPECT_EQ(NewSounds(),
              c.stone == 101 ? std::vector<std::string>{"stone.wav"} : std::vector<std::string>{});
    EXPECT_FALSE(f.i_box->Visible());
    EXPECT_EQ(g.stock[c.stone], 1);
    EXPECT_EQ(ShownAt(c.use + kArrows), start + c.flash_ms + 13 * 25)
        << "the arrows follow the use message on its line";
    EXPECT_EQ(f.moji_l->Caption(), c.first + "\r" + c.second);
    EXPECT_EQ(g.hp, c.after.hp);
    EXPECT_EQ(g.e_hp, c.after.e_hp);
    EXPECT_EQ(g.kawaii, c.after.kawaii);
    EXPECT_EQ(g.travel, c.after.travel);
    EXPECT_EQ(g.score, c.after.score);
    EXPECT_EQ(g.combo, c.after.combo);
    EXPECT_EQ(f.score_l->Caption(), "SCORE:" + std::to_string(c.after.score)) << "shown at once";
    // The label is not refreshed when the combo falls back to 1: after i1 with a combo of 3 it
    // still reads 3. The combo that i8 raises in battle is shown at once.
    EXPECT_EQ(f.combo_l->Caption(),
              "COMBO:" + std::to_string(c.after.combo == 1 ? c.before.combo : c.after.combo));
    // An item never ends a battle nor gives the enemy a turn.
    EXPECT_EQ(g.battle_f, c.battle);
    for (auto* command : {f.b1, f.b2, f.b3, f.b6}) EXPECT_EQ(command->Enabled(), c.battle);
    EXPECT_EQ(f.b0->Visible(), !c.battle);
    EXPECT_TRUE(h.random.Exhausted());
    // Emptied, so the next row's box does not offer this stone as well.
    g.stock[c.stone] = 0;
  }
}

TEST_F(ItemBoxTest, TheFirstFillTakesTheBrushTheLastDrawingLeft) {
  const ui::Pixel scene = ui::ToPixel(PictureColor("1.bmp"));
  const ui::Pixel white = ui::ToPixel(ui::clWhite), blue = ui::ToPixel(ui::clBlue);
  // One stone for each of the three calls of first_pass.
  g.stock[101] = 3;
  auto first_pass = [&] {
    h.Click(f.b4);
    // Drops the repaints of the opening box, so the first centre kept belongs to the flash.
    NewCentres();
    h.Click(f.i1);
    std::vector<ui::Pixel> shown_centres = NewCentres();
    // Two passes, each a fill followed by the scene.
    return std::vector<ui::Pixel>(shown_centres.begin(), shown_centres.begin() + 4);
  };
  // An item leaves the brush blue, so the flash of an item used right after it is blue from its
  // first fill.
  const std::vector<ui::Pixel> after_item = {blue, scene, blue, scene};

  InBattle(1, 30);
  g.stock[1] = 1;
  h.Click(f.b2);
  Script({{2, 0}, {20, 1}});  // the enemy's turn after the summon misses: no red flash
  h.Click(f.s1);
  // The item sets its blue after its first fill, so that fill still has the summon's white and the
  // second is blue.
  EXPECT_EQ(first_pass(), (std::vector<ui::Pixel>{white, scene, blue, scene})) << "after a summon";
  EXPECT_EQ(first_pass(), after_item);
  // A death fills the scene red and leaves it so; this loss keeps every stone.
  g.hp = 0;
  Script({{8, 1}});
  // One draw for each of the 16 stones, eight to a box. The stone kept in stock[101] is what the
  // last first_pass uses.
  for (int kind = 0; kind < 16; ++kind) h.random.Expect(2, 1);
  f.Judge();
  EXPECT_EQ(first_pass(), (std::vector<ui::Pixel>{ui::ToPixel(ui::clRed), scene, blue, scene}));
  EXPECT_EQ(f.cg->Canvas().BrushColor, ui::clBlue);
}

TEST_F(ItemBoxTest, BothBoxesShowOnlyTheStonesHeld) {
  struct Case {
    std::vector<int> counts;  // for the eight stones of the box
    bool cash_in;
  };
  // The cash-in button needs all eight stones: in the third row a single missing one hides it. A
  // count of 255, the highest, must still read as held.
  const Case cases[] = {{{0, 0, 0, 0, 0, 0, 0, 0}, false},
                        {{1, 0, 3, 0, 0, 0, 0, 255}, false},
                        {{1, 1, 1, 1, 1, 1, 1, 0}, false},
                        {{1, 2, 1, 1, 255, 1, 1, 1}, true}};
  InBattle(1, 30);
  // Both boxes follow the same rules, so one loop takes the button that opens the box, the box,
  // its first stock index, its stone buttons and its cash-in button.
  for (auto [open, box, first_stone, buttons, cash_in] :
       {std::tuple{f.b4, f.i_box, 101, std::vector{f.i1, f.i2, f.i3, f.i4, f.i5, f.i6, f.i7, f.i8},
                   f.cgb},
        std::tuple{f.b2, f.S_box, 1, std::vector{f.s1, f.s2, f.s3, f.s4, f.s5, f.s6, f.s7, f.s8},
                   f.cga}}) {
    for (const Case& c : cases) {
      for (int i = 0; i < 8; ++i) g.stock[first_stone + i] = static_cast<std::uint8_t>(c.counts[i]);
      h.Click(open);
      SCOPED_TRACE(box->Name());
      EXPECT_EQ(box->BoundsRect(), (ui::Rect{204, 0, 165, 381}));
      EXPECT_TRUE(box->Showing());
      for (int i = 0; i < 8; ++i) EXPECT_EQ(buttons[i]->Visible(), c.counts[i] != 0) << i;
      EXPECT_EQ(cash_in->Visible(), c.cash_in);
      // Each box is closed with its own cancel button before the next row opens it again.
      h.Click(box == f.i_box ? f.Button6 : f.s0);
    }
  }
}

TEST_F(ItemBoxTest, CancelPlaysItsSoundHidesBothBoxesAndChangesNothing) {
  InBattle(1, 30);
  g.stock[1] = g.stock[101] = 4;
  g.hp = 70;
  h.Click(f.b4);
  h.Click(f.Button6);
  EXPECT_FALSE(f.i_box->Visible());
  h.Click(f.b2);
  f.i_box->SetVisible(true);  // as if left open from before the battle
  h.Click(f.s0);
  EXPECT_FALSE(f.S_box->Visible());
  EXPECT_FALSE(f.i_box->Visible());
  EXPECT_EQ(NewSounds(), (std::vector<std::string>{"4.wav", "5.wav", "5.wav", "5.wav"}));
  EXPECT_EQ(g.stock[1], 4);
  EXPECT_EQ(g.stock[101], 4);
  EXPECT_EQ(g.hp, 70);
  // Cancelling does not sleep, so the clock has not moved.
  EXPECT_EQ(h.Now(), 0);
}

TEST_F(ItemBoxTest, AStoneLostWhileItsBoxIsOpenTakesItsButtonAlongAtTheNextRefresh) {
  for (int i = 0; i < 8; ++i) g.stock[101 + i] = 1;
  g.stock[102] = 0;
  h.Click(f.b4);
  g.stock[101] = 0;  // as a death's loss would take it, with the box left open over the battle
  g.stock[102] = 4;  // a stone found meanwhile shows when the box opens next
  // This refresh hides buttons but does not bring them back: i1 goes with its count at 0, while i2
  // stays hidden despite its 4 stones until the box is opened again.
  f.ShowStatus();
  EXPECT_FALSE(f.i1->Visible());
  EXPECT_FALSE(f.i2->Visible());
  EXPECT_TRUE(f.i3->Visible());
  EXPECT_EQ(f.i1->Caption(), "原石,0");
  // Hidden since the box opened without stone 102, and stone 101 is missing now.
  EXPECT_FALSE(f.cgb->Visible());
}

}  // namespace
