/*
 * Builds the game's main window in a GameHarness and checks its design layout, hit testing,
 * keyboard focus, clicks and repainting. Each test makes its own harness, so controls moved or
 * handlers replaced in one test do not reach the next. Input goes in through the harness as key
 * presses and clicks, or straight through the controls' setters. Results are read back from the
 * controls, from the frame buffer, or from the list of presents that the backend records. The
 * painting tests call Show first and then drop or skip the presents made so far, so that only
 * later ones are judged.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/game_harness.h"

namespace {

using test_support::GameHarness;

// One row of the expected layout. Rows are matched to the form's children by index, so a control
// added or restacked in the form needs its row at the same place here.
struct Layout {
  const char* name;
  ui::Rect bounds;
  bool visible;
  bool enabled;
  const char* caption;
};

// Every control at its design state, in the order the window stacks them.
const Layout kLayout[] = {
    {"Label2", {204, 164, 165, 85}, true, true, ""},
    {"cg", {0, 24, 200, 300}, true, true, ""},
    {"bak", {400, 164, 125, 49}, true, true, ""},
    {"state_l",
     {204, 0, 165, 165},
     true,
     true,
     "地球の最果てにある妖精島ＵｓａＳａに住む妖精達を捕獲せよ！！ｂｙ研究所"},
    {"moji_l", {208, 168, 157, 77}, true, true, "BE PRETTY!!!!!     GET from BEAR+RABIT!!!!!"},
    {"e_state2", {0, 0, 200, 13}, true, true, ""},
    {"e_state_l", {0, 12, 200, 13}, true, true, "ＭＯＳＳ　ＲＥＥＦ"},
    {"bak2", {264, 432, 57, 69}, true, true, ""},
    {"score_l", {0, 344, 201, 21}, true, true, "by MOSS REEF team"},
    {"combo_l", {0, 328, 201, 16}, true, true, "ランキングに参加してね★"},
    {"hp_l", {210, 96, 159, 13}, true, true, ""},
    {"exp_l", {260, 66, 109, 13}, true, true, ""},
    {"state_l4", {0, 368, 369, 13}, true, true, "召喚士が妖精達を捕獲します。"},
    {"Label4",
     {4, 388, 365, 13},
     true,
     true,
     "デバッグモード起動＞この名前でランキング参加は不可です"},
    {"b1", {204, 252, 165, 25}, true, false, "たたかう"},
    {"b2", {204, 276, 165, 25}, true, false, "召喚"},
    {"b3", {204, 300, 165, 25}, true, false, "耐え続けよﾎﾀﾙﾋﾞｰﾑ"},
    {"b4", {204, 324, 105, 25}, true, false, "ITEM"},
    {"b5", {204, 348, 81, 17}, true, false, "PASS"},
    {"b0", {0, 296, 200, 29}, true, true, "WHERE YOU****"},
    {"BitBtn1", {124, 404, 121, 25}, true, true, "ITEM ALL"},
    {"Button1", {0, 404, 121, 25}, true, true, "初期化"},
    {"pass_l", {0, 24, 201, 153}, false, true, ""},
    {"Button3", {248, 404, 121, 25}, true, true, "LV up"},
    {"entry_box", {0, 232, 200, 93}, true, true, ""},
    {"b6", {308, 324, 61, 25}, true, false, "逃げる"},
    {"Button4", {284, 348, 85, 17}, true, true, "HINT"},
    {"S_box", {372, 0, 165, 381}, false, true, "召喚"},
    {"i_box", {540, 4, 165, 381}, false, true, "ITEM"},
};

TEST(MainWindowTest, EveryTopLevelControlIsAtItsDesignState) {
  GameHarness h;
  const auto& children = h.form->Children();
  // This has to be an ASSERT: the loop below indexes kLayout by child number, and a form with more
  // children than rows would read past the end of the array.
  ASSERT_EQ(children.size(), std::size(kLayout));
  for (std::size_t i = 0; i < children.size(); ++i) {
    const Layout& want = kLayout[i];
    const ui::Control* c = children[i];
    SCOPED_TRACE(want.name);
    EXPECT_EQ(c->Name(), want.name);
    EXPECT_EQ(c->BoundsRect(), want.bounds);
    EXPECT_EQ(c->Visible(), want.visible);
    EXPECT_EQ(c->Enabled(), want.enabled);
    EXPECT_EQ(c->Caption(), want.caption);
  }
  EXPECT_EQ(h.form->Color(), 0x80FF80u);
  // The client area just holds the lowest row of buttons: they start at 404 and are 25 high, so
  // they end at 429 of 431.
  EXPECT_EQ(h.form->Width(), 370);
  EXPECT_EQ(h.form->Height(), 431);
  EXPECT_EQ(h.form->pass_l->Lines(), std::vector<std::string>(6, "0"));
  EXPECT_EQ(h.form->name_l->Caption(), "ミネコ");
  EXPECT_EQ(h.form->name_l->MaxLength, 8);
  EXPECT_EQ(h.form->Timer1.Interval, 50);
  EXPECT_FALSE(h.form->Timer1.Enabled());
}

TEST(MainWindowTest, StoneBoxesHoldTheirButtonsHidden) {
  GameHarness h;
  auto& f = *h.form;
  // The buttons are 25 high but only 24 apart, so neighbours share one pixel row. The eight stone
  // buttons start at 44, 68 and so on to 212, and the eight item buttons below run from 40 to 208.
  int top = 44;
  for (auto* s : {f.s1, f.s2, f.s3, f.s4, f.s5, f.s6, f.s7, f.s8}) {
    EXPECT_EQ(s->BoundsRect(), (ui::Rect{24, top, 113, 25})) << s->Name();
    EXPECT_FALSE(s->Visible());
    top += 24;
  }
  top = 40;
  for (auto* i : {f.i1, f.i2, f.i3, f.i4, f.i5, f.i6, f.i7, f.i8}) {
    EXPECT_EQ(i->BoundsRect(), (ui::Rect{24, top, 113, 25})) << i->Name();
    top += 24;
  }
  EXPECT_TRUE(f.s0->Visible());
  EXPECT_TRUE(f.Button6->Visible());
  EXPECT_EQ(f.s0->Top(), 348);
  EXPECT_FALSE(f.cga->Visible());
  EXPECT_EQ(f.Label3->Caption(), "＊名前を入力せよ！");
}

TEST(MainWindowTest, ControlsUnderAPanelOrBoxCannotBeClicked) {
  GameHarness h;
  auto& f = *h.form;
  // HitTest takes a point of the form, while a button inside a box has bounds relative to that
  // box. FormRect gives the place on the form, which makes the centre usable for nested controls
  // too.
  auto centre = [](ui::Control* c) {
    ui::Rect r = c->FormRect();
    return ui::Point{r.left + r.width / 2, r.top + r.height / 2};
  };
  // The point lies in both b0 (rows 296 to 324) and entry_box (rows 232 to 324). entry_box comes
  // later in the stacking order, so it takes the hit.
  EXPECT_EQ(f.HitTest({20, 310}), f.entry_box) << "the name panel lies over the explore button";
  EXPECT_EQ(f.HitTest(centre(f.Button5)), f.Button5);
  EXPECT_EQ(f.HitTest(centre(f.moji_l)), f.moji_l);

  // The box's design position, 372, is beyond the 370 pixel wide form, so it must be moved as well
  // as shown. At 204 it covers b1, whose centre falls between the box's own buttons, so the box
  // itself is hit. The centre of s0 still finds s0, because a child lies above its box.
  f.S_box->SetLeft(204);
  f.S_box->SetVisible(true);
  EXPECT_EQ(f.HitTest(centre(f.b1)), f.S_box);
  EXPECT_EQ(f.HitTest(centre(f.s0)), f.s0);

  // The outer height includes 27 pixels of window frame: 410 leaves 383 and 458 leaves 431. The
  // centre of Button1 is at 404 + 12 = 416, so it is outside the first height and inside the
  // second.
  f.SetOuterHeight(410);
  EXPECT_EQ(f.Height(), 383);
  EXPECT_EQ(f.HitTest(centre(f.Button1)), nullptr) << "the debug row lies outside the window";
  f.SetOuterHeight(458);
  EXPECT_EQ(f.Height(), 431);
  EXPECT_EQ(f.HitTest(centre(f.Button1)), f.Button1);
}

TEST(MainWindowTest, TheKeyboardFollowsTheTabOrderAndSkipsWhatItCannotReach) {
  GameHarness h;
  auto& f = *h.form;
  EXPECT_EQ(f.FocusedControl(), f.name_l);
  h.Press(ui::Key::Tab);
  EXPECT_EQ(f.FocusedControl(), f.Button5);
  h.Press(ui::Key::Tab);
  EXPECT_EQ(f.FocusedControl(), f.Button4) << "b0 lies under the name panel; the rest are disabled";
  h.Press(ui::Key::Tab);
  EXPECT_EQ(f.FocusedControl(), f.name_l);
  // The second argument reverses the direction. Going back from the first stop wraps to the last,
  // just as Tab on Button4 wrapped to the name box.
  h.Press(ui::Key::Tab, true);
  EXPECT_EQ(f.FocusedControl(), f.Button4);
}

TEST(MainWindowTest, SpaceAndEnterPressTheFocusedButton) {
  GameHarness h;
  auto& f = *h.form;
  int clicks = 0;
  // Replacing the handler keeps the button's normal action out of the test, so the count shows
  // nothing but the two key presses.
  f.Button4->OnClick = [&] { ++clicks; };
  f.Button4->SetFocus();
  h.Press(ui::Key::Space);
  h.Press(ui::Key::Enter);
  EXPECT_EQ(clicks, 2);
}

// Escape leaves a box; the game's own window is no box, and a stray key must not end a game.
TEST(MainWindowTest, EscapeWithNoBoxOpenDoesNothing) {
  GameHarness h;
  h.AddPicture("0.bmp", 0x000000);
  auto& f = *h.form;
  h.Press(ui::Key::Escape);
  EXPECT_FALSE(f.Closed()) << "at the title";
  h.Click(f.Button5);
  // Read after the click, since the click itself may move the focus. What matters is that Escape
  // leaves it where it is.
  ui::Control* const focused = f.FocusedControl();
  h.Press(ui::Key::Escape);
  EXPECT_FALSE(f.Closed()) << "in play";
  EXPECT_EQ(f.FocusedControl(), focused);
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "dat" / "my.dat")) << "nothing saved";
  EXPECT_TRUE(h.boxes.empty());
}

TEST(MainWindowTest, ADisabledButtonTakesNoClick) {
  GameHarness h;
  auto& f = *h.form;
  int clicks = 0;
  f.b1->OnClick = [&] { ++clicks; };
  h.Click(f.b1);
  EXPECT_EQ(clicks, 0);
  // The handler stays the same throughout, so the step from 0 to 1 click comes from the enabled
  // state alone.
  f.b1->SetEnabled(true);
  h.Click(f.b1);
  EXPECT_EQ(clicks, 1);
}

TEST(MainWindowTest, SettingAValueItAlreadyHasRepaintsNothing) {
  GameHarness h;
  auto& f = *h.form;
  f.Show();
  // The form must be clean here, or dirt left from showing it would be blamed on the setters
  // below. Each of those passes the value its control already has, so a changed default for one of
  // them has to be repeated here.
  ASSERT_FALSE(f.HasDirty());
  f.moji_l->SetCaption(f.moji_l->Caption());
  f.state_l->SetFontColor(ui::clBlack);
  f.b0->SetVisible(true);
  f.b1->SetEnabled(false);
  f.hp_l->SetProgress(30);
  f.hp_l->SetMaxValue(100);
  EXPECT_FALSE(f.HasDirty());
  // Remembering the count limits the check below to presents made during the second that follows.
  std::size_t presents = h.backend.presents.size();
  h.RunFor(1000);
  // Only the name box's caret goes on blinking.
  for (std::size_t i = presents; i < h.backend.presents.size(); ++i)
    EXPECT_EQ(h.backend.presents[i].rects, std::vector<ui::Rect>{f.name_l->CaretRect()});
}

TEST(MainWindowTest, ANewMessagePresentsOnlyTheMessageLabel) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    GameHarness h(nullptr, scale);
    auto& f = *h.form;
    f.Show();
    h.backend.presents.clear();
    f.moji_l->SetCaption("どうする？");
    f.Update();
    // Presents are given in screen pixels and FormRect in design pixels. The label at 208, 168
    // with size 157 by 77 is expected at 416, 336 with size 314 by 154 when the scale is 2.
    const ui::Rect r = f.moji_l->FormRect();
    ASSERT_EQ(h.backend.presents.size(), 1u);
    EXPECT_EQ(h.backend.presents[0].rects,
              (std::vector<ui::Rect>{
                  {r.left * scale, r.top * scale, r.width * scale, r.height * scale}}));
  }
}

TEST(MainWindowTest, TheNameBoxCaretBlinksAsOnTheDesktopRepaintingOnlyItself) {
  constexpr int kBlink = ui::TEdit::kCaretBlinkMs;
  GameHarness h;
  auto& f = *h.form;
  ui::TEdit& box = *f.name_l;
  f.Show();
  ASSERT_TRUE(box.Focused());
  const ui::Rect caret = box.CaretRect();
  auto caret_colour = [&] {
    return ui::ToTColor(f.Frame().at(caret.left, caret.top + caret.height / 2));
  };
  // Returns the times of the presents recorded so far, counted from the given moment, and checks
  // that each one covered the caret alone. It empties the list, so the next call sees only newer
  // presents.
  auto blinks = [&](std::int64_t since) {
    std::vector<std::int64_t> times;
    for (const auto& present : h.backend.presents) {
      EXPECT_EQ(present.rects, std::vector<ui::Rect>{caret});
      times.push_back(present.time - since);
    }
    h.backend.presents.clear();
    return times;
  };
  EXPECT_EQ(caret_colour(), ui::clBlack);
  std::int64_t since = h.Now();
  h.backend.presents.clear();
  // The extra millisecond takes the run past the third blink. The caret starts shown, so an odd
  // number of changes leaves it hidden.
  h.RunFor(3 * kBlink + 1);
  EXPECT_EQ(blinks(since), (std::vector<std::int64_t>{kBlink, 2 * kBlink, 3 * kBlink}));
  EXPECT_FALSE(box.CaretShown());
  EXPECT_EQ(caret_colour(), ui::clWhite);

  // A key shows it at once and starts the blinking over, which ends shown after ten seconds.
  h.Press(ui::Key::End);
  // The key's own repaint is flushed here and dropped by the clear below, so it is not counted as
  // a blink.
  f.Update();
  EXPECT_TRUE(box.CaretShown());
  EXPECT_EQ(caret_colour(), ui::clBlack);
  since = h.Now();
  h.backend.presents.clear();
  // Running 5000 ms past the blinking time would catch a blink that came too late. Twenty changes
  // is an even number, so the caret ends as it began, shown.
  h.RunFor(ui::TEdit::kCaretBlinkForMs + 5000);
  std::vector<std::int64_t> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back(i * kBlink);
  EXPECT_EQ(blinks(since), expected);
  EXPECT_TRUE(box.CaretShown());
  EXPECT_EQ(caret_colour(), ui::clBlack);
}

// The clamp works on the stored value and keeps no memory of what was asked for. 150 becomes 100
// under a maximum of 100 and stays 100 when the maximum rises to 999, while lowering the maximum
// to 99 pulls a stored 500 down to 99. A maximum of 0 is allowed and gives an empty bar; a
// negative one throws.
TEST(GaugeTest, ProgressIsClampedByTheMaximumItHasAtThatMoment) {
  GameHarness h;
  ui::TGauge& gauge = *h.form->hp_l;
  gauge.SetProgress(150);
  EXPECT_EQ(gauge.Progress(), 100);
  gauge.SetMaxValue(999);
  EXPECT_EQ(gauge.Progress(), 100);
  gauge.SetProgress(1234);
  EXPECT_EQ(gauge.Progress(), 999);
  gauge.SetProgress(-5);
  EXPECT_EQ(gauge.Progress(), 0);
  gauge.SetProgress(500);
  gauge.SetMaxValue(99);
  EXPECT_EQ(gauge.Progress(), 99);
  gauge.SetMaxValue(0);
  EXPECT_EQ(gauge.BarWidth(), 0);
  EXPECT_THROW(gauge.SetMaxValue(-1), std::invalid_argument);
}

}  // namespace
