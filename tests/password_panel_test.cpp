/*
 * Covers the panel that b5 opens, whose six lines are built from the game variables: best name,
 * title, best score and pass. Most tests set h.vars, call b5Click directly and read pass_l; the
 * last goes through real clicks and keys up to the clipboard. Each press both rewrites the lines
 * and toggles the panel, so lines can be checked whether or not it is visible.
 */
#include <gtest/gtest.h>

#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

class PasswordPanelTest : public ::testing::Test {
 protected:
  PasswordPanelTest() { h.AddSound("pass.wav"); }
  GameHarness h;
  // Bound to the form inside h, so h has to be declared first.
  game::TForm1& f = *h.form;
};

TEST_F(PasswordPanelTest, ThePassFollowsTheBestScoreBracketAndShowsTheCurrentScore) {
  struct Case {
    std::int32_t hi_score;
    const char* pass;
  };
  h.vars.score = 0;
  // Brackets are 1000 wide up to 9999, then one runs from 10000 to 999999. Outside 0 to 999999 the
  // line ends after the colon, without even the score.
  for (Case c :
       {Case{0, "PASS:PT0K-0"}, Case{999, "PASS:PT0K-0"}, Case{1000, "PASS:WH1K-0"},
        Case{2500, "PASS:ABATA2K-0"}, Case{3000, "PASS:BOLT3K-0"}, Case{4999, "PASS:TOY4K-0"},
        Case{5000, "PASS:ANIME5K-0"}, Case{6000, "PASS:OTA6K-0"}, Case{7000, "PASS:VEP7K-0"},
        Case{8000, "PASS:LUM8K-0"}, Case{9999, "PASS:GUGU9K-0"}, Case{10000, "PASS:SOUTHXK-0"},
        Case{999999, "PASS:SOUTHXK-0"}, Case{1000000, "PASS:"}, Case{-1, "PASS:"}}) {
    h.vars.hi_score = c.hi_score;
    f.b5Click();
    EXPECT_EQ(f.pass_l->Lines()[5], c.pass) << c.hi_score;
    EXPECT_EQ(f.pass_l->Lines()[4], "HI-SCORE:" + std::to_string(c.hi_score));
  }
  h.vars.hi_score = 1500;
  // The score follows a dash as it is, so -20 yields two dashes.
  h.vars.score = -20;
  f.b5Click();
  EXPECT_EQ(f.pass_l->Lines()[5], "PASS:WH1K--20");
}

TEST_F(PasswordPanelTest, TheTitleFollowsKawaii) {
  struct Case {
    std::int32_t kawaii;
    const char* title;
  };
  // Titles begin at 10 and end at 99999; values outside get an empty line, which keeps the later
  // lines at their indexes.
  for (Case c : {Case{9, ""}, Case{10, "称号:【PRETTY･RABIT】"}, Case{15, "称号:【PRETTY･RABIT】"},
                 Case{16, "称号:【QT･RABIT】"}, Case{22, "称号:【LUV･RABIT】"},
                 Case{33, "称号:【DYNAMITE･RABIT】"}, Case{34, "称号:【QUEEN･RABIT】"},
                 Case{40, "称号:【<RABIT･LADY>】"}, Case{99999, "称号:【<RABIT･LADY>】"},
                 Case{100000, ""}, Case{-5, ""}}) {
    h.vars.kawaii = c.kawaii;
    f.b5Click();
    EXPECT_EQ(f.pass_l->Lines()[3], c.title) << c.kawaii;
  }
}

TEST_F(PasswordPanelTest, EachPressRewritesTheLinesAndToggles) {
  h.vars.hi_name = "";
  f.b5Click();
  EXPECT_TRUE(f.pass_l->Visible());
  EXPECT_EQ(f.pass_l->Lines(),
            (std::vector<std::string>{"** PASSWORD **", "(Copyしてゲストブックに♪）",
                                      "SOUTH DATA-->さん", "", "HI-SCORE:0", "PASS:PT0K-0"}));
  h.vars.hi_name = "ミネコ";
  f.b5Click();
  EXPECT_FALSE(f.pass_l->Visible());
  EXPECT_EQ(f.pass_l->Lines()[2], "SOUTH DATA-->ミネコさん");
  EXPECT_EQ(h.SoundFiles(), (std::vector<std::string>{"pass.wav", "pass.wav"}));
}

TEST_F(PasswordPanelTest, ThePlayerCopiesTheLines) {
  h.vars.hi_score = 1200;
  h.vars.score = 300;
  // b5 is disabled at the start, and a disabled button ignores clicks.
  f.b5->SetEnabled(true);
  h.Click(f.b5);
  // Gives the panel the focus, so that the keys pushed below reach it.
  h.Click(f.pass_l);
  ui::Event ctrl_a;
  ctrl_a.window = f.Window();
  ctrl_a.type = ui::Event::Type::KeyDown;
  ctrl_a.ctrl = true;
  ctrl_a.key = ui::Key::A;
  h.backend.Push(ctrl_a);
  ui::Event ctrl_c = ctrl_a;
  ctrl_c.key = ui::Key::C;
  h.backend.Push(ctrl_c);
  h.HandleQueued();
  EXPECT_EQ(
      h.backend.clipboard,
      "** PASSWORD **\r\n(Copyしてゲストブックに♪）\r\nSOUTH DATA-->さん\r\n\r\nHI-SCORE:1200\r\n"
      "PASS:WH1K-300");
}

}  // namespace
