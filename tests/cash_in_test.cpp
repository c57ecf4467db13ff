/*
 * Plays the exchange of a full stone set for score through the game's own controls, once for
 * summon stones (counts at stock 1 to 8, 10 points each) and once for item stones (101 to 108, 5
 * points each). A command opens the box, a click on its picture raises a yes/no question, and Yes
 * leads on to the payout and a result box. Answers are scripted before the picture is clicked, and
 * each pass closes its box so that the next can start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/stones_test.h"

namespace {

using ui::ModalResult;

const std::string kSummonQuestion =
    "召喚石を全て点数に変えるよ。\r召喚石の数×10×Combo分の点数を加算するよ。\r"
    "※召喚石は全てなくなつてしまいます。\r\rよろしいですか？\r\r召喚石の数：";
const std::string kItemQuestion =
    "ITEMを全て点数に変えるよ。\rITEMの数×5×Combo分の点数を加算するよ。\r"
    "※ITEMは全てなくなつてしまいます。\r\rよろしいですか？\r\rITEMの数：";

class CashInTest : public test_support::StonesTest {
 protected:
  // Writes eight consecutive counts, so counts must hold at least eight entries; each is narrowed
  // to a byte.
  void Fill(int first_stone, std::vector<int> counts) {
    for (int i = 0; i < 8; ++i) g.stock[first_stone + i] = static_cast<std::uint8_t>(counts[i]);
  }
};

TEST_F(CashInTest, AFullSetTurnsIntoPointsTimesCombo) {
  struct Case {
    bool summons;
    std::vector<int> counts;
    std::int32_t combo;
    std::string asked;
    std::int32_t points;
  };
  // Points are the sum of the counts times 10 or 5 times the combo: 3+1+1+1+1+1+1+2 is 11 summon
  // stones, so 11 x 10 x 5 = 550, and 16 item stones give 16 x 5 x 2 = 160. The uneven second case
  // shows that surplus stones count too, not just one of each.
  const Case cases[] = {
      {true, {1, 1, 1, 1, 1, 1, 1, 1}, 1, kSummonQuestion + "8個", 80},
      {true, {3, 1, 1, 1, 1, 1, 1, 2}, 5, kSummonQuestion + "11個", 550},
      {false, {2, 2, 2, 2, 2, 2, 2, 2}, 2, kItemQuestion + "16個", 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    InBattle(1, 30);
    g.score = 1000;
    g.combo = c.combo;
    // The kind not being cashed in gets one lone count, 4 at stock 1 or 5 at stock 103, so that
    // wiping both kinds would be noticed.
    Fill(1, c.summons ? c.counts : std::vector<int>{4, 0, 0, 0, 0, 0, 0, 0});
    Fill(101, c.summons ? std::vector<int>{0, 0, 5, 0, 0, 0, 0, 0} : c.counts);
    auto* box = c.summons ? static_cast<ui::Control*>(f.S_box) : f.i_box;
    auto* picture = c.summons ? f.cga : f.cgb;
    h.Click(c.summons ? f.b2 : f.b4);
    ASSERT_TRUE(picture->Showing());
    // Drops what opening the box recorded, so the lists checked below hold the exchange alone.
    NewSounds();
    h.boxes.clear();
    h.Answer(ModalResult::Yes, 200);
    h.Answer(ModalResult::Ok, 300);
    h.Click(picture);

    ASSERT_EQ(h.boxes.size(), 2u);
    EXPECT_EQ(h.boxes[0].caption, "確認");
    EXPECT_EQ(h.boxes[0].kind, ui::MessageBoxForm::Kind::YesNo);
    EXPECT_EQ(h.boxes[0].text, c.asked);
    EXPECT_EQ(h.boxes[1].caption, "ころも");
    EXPECT_EQ(h.boxes[1].text, std::to_string(c.points) + "点入手した!!");
    EXPECT_EQ(g.score, 1000 + c.points);
    EXPECT_EQ(g.combo, c.combo);
    EXPECT_EQ(h.audio->Sounds(),
              (std::vector<test_support::RecordedSound>{{"yatta", 0, h.boxes[1].time}}))
        << "the sound plays as the result box opens, not when it is answered";
    NewSounds();
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g.stock[(c.summons ? 1 : 101) + i], 0);
    EXPECT_EQ(g.stock[c.summons ? 103 : 1], c.summons ? 5 : 4) << "the other kind is untouched";
    // The box stays open, showing what is left as opening it would; the battle goes on.
    EXPECT_TRUE(box->Showing());
    for (ui::Control* child : box->Children()) {
      bool stays = child->Name() == "s0" || child->Name() == "Button6" || child->Name() == "Label1";
      EXPECT_EQ(child->Visible(), stays) << child->Name();
    }
    EXPECT_TRUE(g.battle_f);
    for (auto* command : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(command->Enabled());
    EXPECT_EQ(g.e_hp, 30);
    h.Click(c.summons ? f.s0 : f.Button6);
  }
}

// No, Escape and the window manager's close button all decline.
TEST_F(CashInTest, AQuestionDeclinedOrClosedChangesNothing) {
  using Unanswered = test_support::GameHarness::Unanswered;
  InBattle(1, 30);
  g.score = 1000;
  g.combo = 3;
  Fill(1, {1, 1, 1, 1, 1, 1, 1, 1});
  Fill(101, {1, 1, 1, 1, 1, 1, 1, 1});
  // Each entry only scripts how the question will end, so it has to run before the click that
  // raises it.
  const std::pair<std::string, std::function<void()>> ways[] = {
      {"No", [&] { h.Answer(ModalResult::No); }},
      {"Escape", [&] { h.Leave(Unanswered::Escape); }},
      {"the close button", [&] { h.Leave(Unanswered::CloseRequest, 200); }}};
  // One setup serves all six passes, because a declined question must leave the stock at one of
  // each.
  for (bool summons : {false, true}) {
    for (const auto& [way, leave] : ways) {
      SCOPED_TRACE((summons ? "summon stones, " : "item stones, ") + way);
      h.Click(summons ? f.b2 : f.b4);
      NewSounds();
      h.boxes.clear();
      leave();
      h.Click(summons ? f.cga : f.cgb);

      ASSERT_EQ(h.boxes.size(), 1u);
      EXPECT_EQ(h.boxes[0].text, (summons ? kSummonQuestion : kItemQuestion) + "8個");
      EXPECT_FALSE(h.boxes[0].close_button) << "the question offers no close button";
      EXPECT_TRUE(h.boxes[0].above_the_game);
      EXPECT_EQ(g.score, 1000);
      for (int i = 0; i < 8; ++i) EXPECT_EQ(g.stock[(summons ? 1 : 101) + i], 1);
      EXPECT_TRUE(NewSounds().empty());
      EXPECT_TRUE((summons ? f.cga : f.cgb)->Showing());
      EXPECT_TRUE((summons ? f.s8 : f.i8)->Showing());
      h.Click(summons ? f.s0 : f.Button6);
    }
  }
}

TEST_F(CashInTest, AnEmptiedStoneCannotBeSpent) {
  InBattle(1, 30);
  // An item stone spent from i1 would add 10 HP, turning 40 into 50.
  g.hp = 40;
  for (bool summons : {false, true}) {
    SCOPED_TRACE(summons ? "summon stones" : "item stones");
    const int first = summons ? 1 : 101;
    Fill(first, {1, 1, 1, 1, 1, 1, 1, 1});
    h.Click(summons ? f.b2 : f.b4);
    h.Answer(ModalResult::Yes);
    h.Answer(ModalResult::Ok);
    h.Click(summons ? f.cga : f.cgb);
    NewSounds();
    // Compared after the clicks: an unmoved virtual clock shows that no stone effect or enemy turn
    // played.
    const std::int64_t before = h.Now();

    h.Click(summons ? f.s1 : f.i1);  // where its button stood
    // As clicks queued before the box changed would arrive.
    for (ui::Control* stone :
         summons ? std::vector<ui::Control*>{f.s1, f.s8} : std::vector<ui::Control*>{f.i1, f.i8})
      stone->Click();
    EXPECT_EQ(g.stock[first], 0) << "a byte count must not wrap to 255";
    EXPECT_EQ(g.stock[first + 7], 0);
    EXPECT_EQ(g.hp, 40);
    EXPECT_EQ(g.e_hp, 30);
    EXPECT_TRUE(NewSounds().empty());
    EXPECT_EQ(h.Now(), before);
    EXPECT_TRUE((summons ? f.S_box : f.i_box)->Showing()) << "nothing was used, so it stays open";
    h.Click(summons ? f.s0 : f.Button6);
  }
}

}  // namespace
