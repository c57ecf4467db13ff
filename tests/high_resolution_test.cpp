#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/game_harness.h"
#include "ui/sdl/ttf_text_renderer.h"

namespace {

using test_support::GameHarness;

// The real form with the real fonts, painted for an ordinary screen and for one of 3840 × 2160,
// where each design pixel is 2 × 2 pixels of the frame.
class HighResolutionTest : public ::testing::Test {
 protected:
  HighResolutionTest() : one(&text, 1), two(&text, 2) {
    for (GameHarness* h : {&one, &two}) {
      Prepare(*h);
      h->form->Show();
    }
  }

  static void Prepare(GameHarness& h) {
    h.vars.p_name = "ミネコ";
    h.vars.e_name = "ＷＨ妖精";
    h.vars.e_hp = 12;
    h.vars.e_maxhp = 40;
    h.form->ShowStatus();
    h.form->moji_l->SetCaption(
        "ミネコの攻撃！＞＞＞＞＞＞＞＞＞＞＞＞＞＞＞\rＷＨ妖精に１２３のダメージ！");
  }

  struct Ink {
    int left = 0, right = 0;  // in design pixels; right == left when the band has none
  };
  // The columns that a band of design rows [top, bottom) of the rectangle inks at the scale.
  static Ink InkOf(const GameHarness& h, ui::Rect r, int top, int bottom, ui::TColor paper) {
    const ui::Bitmap& frame = h.form->Frame();
    const int s = h.form->Scale();
    int left = r.right() * s, right = r.left * s;
    for (int y = top * s; y < bottom * s; ++y)
      for (int x = r.left * s; x < r.right() * s; ++x)
        if (frame.at(x, y) != ui::ToPixel(paper)) {
          left = std::min(left, x);
          right = std::max(right, x + 1);
        }
    if (left >= right) return {};
    return {left / s, (right + s - 1) / s};
  }

  ui::TtfTextRenderer text;
  GameHarness one;
  GameHarness two;
};

TEST_F(HighResolutionTest, TextBreaksAndStandsAsAtScaleOneButIsRenderedAtTwice) {
  ASSERT_EQ(two.form->Frame().width, 2 * one.form->Frame().width);

  for (const char* name : {"state_l", "moji_l", "e_state_l"}) {
    SCOPED_TRACE(name);
    auto find = [&](GameHarness& h) {
      for (ui::Control* c : h.form->Children())
        if (c->Name() == name) return c;
      return static_cast<ui::Control*>(nullptr);
    };
    ui::Control* label = find(one);
    ASSERT_NE(label, nullptr);
    const ui::Rect r = label->FormRect();
    const int line = text.LineHeight(label->Font());
    int lines = 0;
    for (int top = r.top; top < r.bottom(); top += line) {
      // The middle of each line, where no ink of the lines above and below reaches.
      const int from = top + line / 4, to = std::min(top + 3 * line / 4, r.bottom());
      const Ink at_one = InkOf(one, r, from, to, label->Color());
      const Ink at_two = InkOf(two, r, from, to, label->Color());
      lines += at_one.right > at_one.left;
      // The same characters on every line, standing where they stand at scale 1.
      EXPECT_NEAR(at_two.left, at_one.left, 2) << "line at " << top;
      EXPECT_NEAR(at_two.right, at_one.right, 2) << "line at " << top;
    }
    EXPECT_GE(lines, 1);

    // A copy of the scale 1 text with its pixels doubled has only whole 2 × 2 blocks.
    const ui::Bitmap& frame = two.form->Frame();
    int inked = 0, finer = 0;
    for (int y = r.top; y < r.bottom(); ++y) {
      for (int x = r.left; x < r.right(); ++x) {
        const ui::Pixel a = frame.at(2 * x, 2 * y), b = frame.at(2 * x + 1, 2 * y),
                        c = frame.at(2 * x, 2 * y + 1), d = frame.at(2 * x + 1, 2 * y + 1);
        const bool ink = a != ui::ToPixel(label->Color()) || b != a || c != a || d != a;
        inked += ink;
        finer += ink && (b != a || c != a || d != a);
      }
    }
    EXPECT_GT(finer, inked / 10) << finer << " of " << inked << " inked blocks are finer than one";
  }
}

TEST_F(HighResolutionTest, PicturesStayBlocksOfWholePixels) {
  for (GameHarness* h : {&one, &two}) {
    test_support::WriteBmp(h->dir.path() / "cg" / "checks.bmp", 100, 150,
                           [](int x, int y) { return (x + y) % 2 ? ui::clWhite : ui::clNavy; });
    h->form->ShowScene("checks.bmp");
    h->form->Update();
  }
  // The scene between the enemy's label above it and the name panel over its lower part.
  const ui::Rect scene{0, 26, 200, 200};
  int differing = 0;
  for (int y = scene.top * 2; y < scene.bottom() * 2; ++y)
    for (int x = scene.left * 2; x < scene.right() * 2; ++x)
      differing += two.form->Frame().at(x, y) != one.form->Frame().at(x / 2, y / 2);
  EXPECT_EQ(differing, 0);
  // Each picture pixel shows as 2 × 2 in the scene, so 4 × 4 in the frame.
  const int top = 2 * (one.form->cg->Top() + 4);
  EXPECT_EQ(two.form->Frame().at(3, top + 3), ui::ToPixel(ui::clNavy));
  EXPECT_EQ(two.form->Frame().at(4, top), ui::ToPixel(ui::clWhite));
  EXPECT_EQ(two.form->Frame().at(8, top + 4), ui::ToPixel(ui::clWhite));
}

// Built and painted while the display is still being connected to, at a guess of scale 1.
TEST_F(HighResolutionTest, AFormPaintedBeforeItsDisplayIsKnownShowsAtTheDisplaysScale) {
  GameHarness late(&text, 1);
  late.backend.display_scale = 2;
  Prepare(late);
  late.form->Show();

  EXPECT_EQ(late.form->Scale(), 2);
  EXPECT_TRUE(late.form->Frame().pixels == two.form->Frame().pixels);
  ASSERT_EQ(late.backend.presents.size(), 1u);
  const ui::Bitmap& frame = two.form->Frame();
  EXPECT_EQ(late.backend.presents[0].rects,
            (std::vector<ui::Rect>{{0, 0, frame.width, frame.height}}));
}

}  // namespace
