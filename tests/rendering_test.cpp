/*
 * Paints the game's main form with the real font renderer and examines the pixels of its frame
 * buffer. The fixture shows a form once and lets tests probe single points or count pixels of a
 * colour. The status test instead builds a fresh form for each name and stage, and compares the
 * resulting frames with one another. Probe points and rectangles are tied to the layout, so moving
 * a control means moving its probes as well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "tests/support/game_harness.h"
#include "tests/support/screenshots.h"
#include "ui/sdl/ttf_text_renderer.h"
#include "ui/text_layout.h"

namespace {

// The real form painted with the real fonts into its frame buffer, probed where the layout
// fixes a colour.
class RenderingTest : public ::testing::Test {
 protected:
  RenderingTest() : h(&text) { h.form->Show(); }

  ui::TColor At(int x, int y) { return ui::ToTColor(h.form->Frame().at(x, y)); }
  // Counts exact matches only, so blended pixels at the edges of glyphs are left out. The right
  // and bottom edges are not part of the area.
  int CountPixels(ui::Rect r, ui::TColor colour) {
    int n = 0;
    for (int y = r.top; y < r.bottom(); ++y)
      for (int x = r.left; x < r.right(); ++x) n += At(x, y) == colour;
    return n;
  }

  // Must stay declared before h, which is given its address. Members are built in this order and
  // destroyed in reverse, so the renderer outlives the form that draws with it.
  ui::TtfTextRenderer text;
  test_support::GameHarness h;
};

TEST_F(RenderingTest, TheDesignColoursStandWhereTheLayoutPutsThem) {
  struct Probe {
    const char* what;
    int x, y;
    ui::TColor colour;
  };
  // The points are picked where a single control shows. For example, 202, 100 is in the gap
  // between the picture ending at 200 and the labels starting at 204, and 206, 247 is in the
  // margin that Label2 leaves around moji_l.
  for (Probe p : {
           Probe{"window background", 202, 100, 0x80FF80},
           Probe{"backdrop of the message", 206, 247, 0xC08000},
           Probe{"message label", 360, 240, 0xDEF887},
           Probe{"enemy gauge border", 0, 0, ui::clBlack},
           Probe{"enemy gauge bar", 5, 6, 0xBEE817},
           Probe{"enemy gauge background", 150, 6, 0x804000},
           Probe{"enemy label", 2, 20, ui::clBlack},
           Probe{"combo label", 2, 330, 0xC080FF},
           Probe{"score label", 100, 364, 0xC08000},
           Probe{"hp gauge bar", 212, 100, ui::clRed},
           Probe{"hp gauge background", 300, 100, 0x8080FF},
           Probe{"exp gauge bar", 262, 70, ui::clGreen},
           Probe{"status line", 366, 378, 0x80FF00},
           Probe{"debug notice", 366, 390, 0xFF0080},
           Probe{"name panel", 190, 240, 0x404000},
           Probe{"name panel border", 0, 250, ui::clBlack},
           Probe{"status text background", 366, 160, ui::clWhite},
           Probe{"disabled button face", 208, 262, 0xC0C0C0},
       }) {
    EXPECT_EQ(At(p.x, p.y), p.colour) << p.what << " at " << p.x << ", " << p.y;
  }
}

TEST_F(RenderingTest, TextIsDrawnInItsFontColours) {
  EXPECT_GT(CountPixels({208, 168, 157, 20}, ui::clNavy), 20) << "the message in navy";
  EXPECT_GT(CountPixels({204, 0, 165, 20}, ui::clBlack), 20) << "the status text in black";
  EXPECT_GT(CountPixels({0, 12, 200, 13}, ui::clLime), 20) << "the enemy label in lime";
  EXPECT_GT(CountPixels({8, 240, 150, 16}, ui::clLime), 20) << "the name prompt in lime";
}

TEST_F(RenderingTest, TheNormalHeightCutsOffTheDebugRow) {
  h.form->SetOuterHeight(410);
  h.form->Update();
  EXPECT_EQ(h.form->Frame().height, 383);
  // Row 378 belongs to the status line, which spans 368 to 380 and so fits in a height of 383. The
  // debug notice starts at 388 and falls outside.
  EXPECT_EQ(At(366, 378), 0x80FF00u) << "the status line stays in view";
}

TEST(StatusRowsTest, EveryStatusLineKeepsItsRowWhateverTheName) {
  ui::TtfTextRenderer text;
  // Paints the status for one name and stage in a harness of its own. The other values are fixed,
  // so two frames can differ only through the name and the stage.
  auto status = [&](const std::string& name, std::int32_t stage) {
    test_support::GameHarness h(&text);
    h.vars.p_name = name;
    h.vars.stage = stage;
    h.vars.lv = 3;
    h.vars.exp = 40;
    h.vars.hp = 55;
    h.vars.str = 2;
    h.vars.travel = 4;
    h.form->entry_box->SetVisible(false);
    h.form->ShowStatus();
    // The second call refreshes a status that is already on display, so the frame also shows that
    // repeating it does not move the rows.
    h.form->ShowStatus();
    h.form->Show();
    test_support::SaveScreenshot(h.form->Frame(),
                                 "status of " + name + " in stage " + std::to_string(stage));
    // The lambda returns the bitmap by value, which is needed because the form goes away with h.
    return h.form->Frame();
  };
  // Starts below the 16 pixel first line and ends at 165, the bottom of state_l, so only the rows
  // that must not move are compared.
  const ui::Rect rows{204, 16, 165, 149};
  auto differing = [&](const ui::Bitmap& a, const ui::Bitmap& b) {
    int n = 0;
    for (int y = rows.top; y < rows.bottom(); ++y)
      for (int x = rows.left; x < rows.right(); ++x) n += a.at(x, y) != b.at(x, y);
    return n;
  };
  const ui::Bitmap short_name = status("ミネコ", 1);
  // Copied out, because the harness it comes from lasts only for this statement.
  const ui::TFont font = test_support::GameHarness(&text).form->state_l->Font();
  const struct {
    std::string name;
    std::int32_t stage;
    bool whole;
  } cases[] = {
      {"ＷＷＷＷＷＷＷＷ", 1, true},
      {"WWWWWWWW", 1, true},
      {"Wine名前", 1, true},
      {"ＷＷＷＷＷＷＷＷ", 100, true},
      {"ＷＷＷＷＷＷＷＷ", std::numeric_limits<std::int32_t>::max(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + " in stage " + std::to_string(c.stage));
    const std::string first = c.name + " in STAGE" + std::to_string(c.stage);
    // A line that fitted anyway would prove nothing about fitting, so the case stops here if its
    // text is not too wide.
    ASSERT_GT(text.TextWidth(font, first), rows.width) << "the first line is too wide";
    EXPECT_EQ(ui::KeptInWidth(text, font, first, rows.width) == first, c.whole)
        << "drawn narrower whole, or cut with an ellipsis";
    const ui::Bitmap shown = status(c.name, c.stage);
    EXPECT_EQ(differing(shown, short_name), 0) << "the lines below the first, and the gauges";
    // Looks at the last 8 columns of the first line, 361 to 368. Something other than white there
    // means that the line was not cut or narrowed more than it had to be.
    int ink_at_the_end = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = rows.right() - 8; x < rows.right(); ++x)
        ink_at_the_end += ui::ToTColor(shown.at(x, y)) != ui::clWhite;
    EXPECT_GT(ink_at_the_end, 0) << "the line reaches the right edge";
  }
}

}  // namespace
