/*
 * Checks the zoom arithmetic with tables of screens, then the window view with the real form on a
 * test backend that needs no display. The fixture fixes the screen and records the view's
 * callbacks. Start attaches the view and shows the form, and Key sends a key press through the
 * event queue. The tests then compare the chosen zoom, the frame size and the lists of views,
 * presents and changes, which also show that nothing happened in between.
 */
#include "ui/zoom.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/support/game_harness.h"
#include "ui/window_view.h"

namespace {

using test_support::GameHarness;
using View = test_support::TestBackend::View;

// The game's window after start-up, without the debug row.
constexpr ui::Size kClient{370, 383};

// A zoom fits when client size × zoom × scale, plus the frame, stays within the usable area in
// both directions. For the last row zoom 2 at scale 2 needs 383 × 4 + 31 = 1563 of 2120 rows,
// while zoom 3 would need 383 × 6 + 31 = 2329.
TEST(ZoomTest, TheLargestZoomIsTheLargestWholeOneWhoseWindowFitsTheUsableArea) {
  const struct {
    const char* what;
    ui::Screen screen;
    int zoom;
  } cases[] = {
      {"1080p, panel and frame: 766 + 31 fits 1040, 1149 does not",
       {{1920, 1080}, {1920, 1040}, ui::Size{8, 31}, 1},
       2},
      {"1440p without a frame: 1149 fits, 1532 does not",
       {{2560, 1440}, {2560, 1440}, ui::Size{0, 0}, 1},
       3},
      {"a frame not told yet counts as a caption bar: 1149 + 27 passes 1170",
       {{1920, 1200}, {1920, 1170}, std::nullopt, 1},
       2},
      {"the same screen once the desktop says it has no frame",
       {{1920, 1200}, {1920, 1170}, ui::Size{}, 1},
       3},
      {"the width can be what limits", {{1000, 2000}, {1000, 2000}, ui::Size{}, 1}, 2},
      {"a screen where even zoom 1 does not fit keeps 1",
       {{640, 480}, {640, 450}, ui::Size{}, 1},
       1},
      {"zoom counts on top of a high-resolution screen's own scale",
       {{3840, 2160}, {3840, 2120}, ui::Size{8, 31}, 2},
       2},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::LargestZoom(kClient, c.screen), c.zoom) << c.what;
}

// Full screen has neither panel nor frame, so the bare display counts: on 1366 × 768 zoom 2 needs
// 740 × 766 and leaves 313 columns and 1 row on each side. Odd remainders round down: with the
// debug row 1440 - 431 × 3 = 147 gives an offset of 73.
TEST(ZoomTest, FullScreenTakesTheLargestZoomThatFitsTheDisplayCentredOnIt) {
  const struct {
    ui::Size display;
    int scale;
    ui::Size client;
    int zoom;
    ui::Point offset;
  } cases[] = {
      {{2560, 1440}, 1, kClient, 3, {725, 145}},   {{1920, 1080}, 1, kClient, 2, {590, 157}},
      {{1366, 768}, 1, kClient, 2, {313, 1}},      {{1024, 768}, 1, kClient, 2, {142, 1}},
      {{800, 600}, 1, kClient, 1, {215, 108}},     {{3840, 2160}, 2, kClient, 2, {1180, 314}},
      {{2560, 1440}, 1, {370, 431}, 3, {725, 73}},  // the debug row shown
  };
  for (const auto& c : cases) {
    const ui::Screen screen{c.display, c.display, ui::Size{}, c.scale};
    const int zoom = ui::FullScreenZoom(c.client, screen);
    EXPECT_EQ(zoom, c.zoom) << c.display.width << "x" << c.display.height;
    // Window pixels to one design pixel. On the 3840 × 2160 row this is 2 × 2 = 4, so the game
    // takes 1480 × 1532 and starts at (1180, 314).
    const int s = zoom * c.scale;
    EXPECT_EQ(ui::Centred(c.display, {c.client.width * s, c.client.height * s}), c.offset)
        << c.display.width << "x" << c.display.height;
  }
}

// ToDesign has to round down, not towards zero: plain integer division would turn -1 / 3 into 0,
// and a click just left of the game would hit its first column.
TEST(ZoomTest, ClicksAndTheCaretMapExactlyAtZoomThree) {
  const ui::ViewMapping windowed{3, {}};
  // START's middle, and the first and last window pixels of one design pixel.
  EXPECT_EQ(windowed.ToDesign({438, 924}), (ui::Point{146, 308}));
  EXPECT_EQ(windowed.ToDesign({441, 927}), (ui::Point{147, 309}));
  EXPECT_EQ(windowed.ToDesign({443, 929}), (ui::Point{147, 309}));
  EXPECT_EQ(windowed.ToDesign({-1, -3}), (ui::Point{-1, -1})) << "left of the window is outside";
  // Position and size are both scaled, but the offset is added to the position alone: 31 × 3 = 93
  // here, and 93 + 725 = 818 in full screen below.
  EXPECT_EQ(windowed.ToWindow({31, 261, 2, 16}), (ui::Rect{93, 783, 6, 48}));

  // Full screen on 2560 × 1440: the game from (725, 145) on.
  const ui::ViewMapping full{3, {725, 145}};
  EXPECT_EQ(full.ToDesign({725 + 438, 145 + 924}), (ui::Point{146, 308}));
  EXPECT_EQ(full.ToDesign({724, 145}), (ui::Point{-1, 0})) << "the surround is outside the game";
  // 1110 / 3 = 370, the first column past the game's 0 to 369.
  EXPECT_EQ(full.ToDesign({725 + 1110, 200}).x, 370) << "so is the right of it";
  EXPECT_EQ(full.ToWindow({31, 261, 2, 16}), (ui::Rect{818, 928, 6, 48}));
}

// The real form on a 2560 × 1440 screen, where zoom 3 fits and 4 does not.
class WindowViewTest : public ::testing::Test {
 protected:
  // The screen is set before Start attaches the view, so the first zoom is already chosen for it.
  // An outer height of 410 gives the 383 client rows the tests count with.
  WindowViewTest() {
    h.backend.screen = {{2560, 1440}, {2560, 1440}, ui::Size{0, 0}, 1};
    h.form->SetOuterHeight(410);
    view().OnChange = [this](const ui::ViewChoice& c) { changes.push_back(c); };
    view().OnZoomTooLarge = [this](int asked, int fits) { too_large = {asked, fits}; };
  }

  ui::WindowView& view() { return h.app.View(); }
  // Attaching comes before showing, so that the first frame is already painted at the wanted zoom.
  void Start(ui::ViewChoice wanted = {}) {
    view().Attach(*h.form, wanted);
    h.form->Show();
  }
  // Pushing only queues the key. HandleQueued delivers it, and Update then paints what it changed,
  // so the backend's lists are complete when this returns.
  void Key(ui::Key key, bool ctrl, bool alt = false) {
    ui::Event event;
    event.window = h.form->Window();
    event.type = ui::Event::Type::KeyDown;
    event.key = key;
    event.ctrl = ctrl;
    event.alt = alt;
    h.backend.Push(event);
    h.HandleQueued();
    h.form->Update();
  }

  GameHarness h;
  std::vector<ui::ViewChoice> changes;
  // Stays empty unless the view reports that the zoom asked for does not fit.
  std::optional<std::pair<int, int>> too_large;
};

TEST_F(WindowViewTest, CtrlPlusAndMinusStepTheZoomBetweenOneAndTheLargestThatFits) {
  Start();
  EXPECT_TRUE(h.backend.views.empty()) << "zoom 1 leaves the window as it was made";
  const struct {
    ui::Key key;
    bool ctrl;
    int zoom;
  } steps[] = {
      {ui::Key::Plus, true, 2},  {ui::Key::Plus, true, 3},  {ui::Key::Plus, true, 3},
      {ui::Key::Minus, true, 2}, {ui::Key::Zero, true, 1},  {ui::Key::Minus, true, 1},
      {ui::Key::Plus, false, 1}, {ui::Key::Zero, false, 1}, {ui::Key::Plus, true, 2},
  };
  // Five of the nine keys change the zoom. The third Plus meets the upper end, the second Minus
  // the lower one, and the two keys without Ctrl are ignored, so the lists below have five
  // entries.
  for (const auto& step : steps) {
    Key(step.key, step.ctrl);
    EXPECT_EQ(view().Choice().zoom, step.zoom);
    EXPECT_EQ(h.form->Frame().width, 370 * step.zoom);
    EXPECT_EQ(h.form->Frame().height, 383 * step.zoom);
  }
  EXPECT_EQ(h.backend.views,
            (std::vector<View>{{2, false}, {3, false}, {2, false}, {1, false}, {2, false}}))
      << "the ends do nothing";
  EXPECT_EQ(changes, (std::vector<ui::ViewChoice>{{2}, {3}, {2}, {1}, {2}}));
  EXPECT_EQ(h.backend.presents.back().rects, (std::vector<ui::Rect>{{0, 0, 740, 766}}))
      << "a new zoom repaints the whole window";
}

// The view goes straight to 3 without passing through 5, and the single present shows that no
// frame was painted at another size.
TEST_F(WindowViewTest, AZoomTooLargeForTheScreenComesDownBeforeTheFirstFrame) {
  Start({5, false});
  EXPECT_EQ(too_large, (std::pair{5, 3}));
  EXPECT_EQ(view().Choice(), (ui::ViewChoice{3, false}));
  EXPECT_EQ(h.backend.views, (std::vector<View>{{3, false}}));
  ASSERT_EQ(h.backend.presents.size(), 1u);
  EXPECT_EQ(h.backend.presents[0].rects, (std::vector<ui::Rect>{{0, 0, 1110, 1149}}));
  EXPECT_TRUE(changes.empty()) << "a start remembers nothing";
}

// Choice keeps the windowed zoom of 2 while full screen draws at 3, which is how leaving it finds
// the way back. Alt+Enter and F11 are interchangeable, so one can undo the other.
TEST_F(WindowViewTest, FullScreenTogglesAtTheLargestZoomAndGivesTheWindowedZoomBack) {
  Start({2, false});
  Key(ui::Key::F11, false);
  EXPECT_EQ(view().Choice(), (ui::ViewChoice{2, true}));
  EXPECT_EQ(h.form->Frame().width, 1110);
  Key(ui::Key::Plus, true);
  Key(ui::Key::Zero, true);
  EXPECT_EQ(view().Choice(), (ui::ViewChoice{2, true})) << "zoom keys do nothing in full screen";
  Key(ui::Key::Enter, false, true);
  EXPECT_EQ(view().Choice(), (ui::ViewChoice{2, false}));
  Key(ui::Key::Enter, false, true);
  Key(ui::Key::F11, false);
  EXPECT_EQ(h.backend.views,
            (std::vector<View>{{2, false}, {3, true}, {2, false}, {3, true}, {2, false}}));
  EXPECT_EQ(changes, (std::vector<ui::ViewChoice>{{2, true}, {2, false}, {2, true}, {2, false}}));
  EXPECT_EQ(h.form->Frame().width, 740);
}

// Zoom 2 needs 766 rows, more than the usable 740 but within the display's 768, so full screen may
// take it. An outer height of 458 makes 431 client rows, 862 at zoom 2, and the view drops to 1 at
// once.
TEST_F(WindowViewTest, FullScreenStartsFullAndFitsTheDebugRowAnew) {
  h.backend.screen = {{1366, 768}, {1366, 740}, ui::Size{8, 31}, 1};
  Start({1, true});
  EXPECT_EQ(h.backend.views, (std::vector<View>{{2, true}}));
  h.form->SetOuterHeight(458);  // 431 × 2 passes 768
  EXPECT_EQ(h.backend.views, (std::vector<View>{{2, true}, {1, true}}));
  h.form->Update();
  EXPECT_EQ(h.form->Frame().height, 431);
}

TEST_F(WindowViewTest, ZoomKeysDoNothingWhileABoxIsOpen) {
  h.AddSound("1.wav");
  Start();
  ui::Event plus;
  plus.window = h.form->Window();
  plus.type = ui::Event::Type::KeyDown;
  plus.key = ui::Key::Plus;
  plus.ctrl = true;
  // Copied from the Plus event, so Ctrl has to be cleared again.
  ui::Event f11 = plus;
  f11.key = ui::Key::F11;
  f11.ctrl = false;
  // Both keys and the answer are arranged before the click that opens the box; at 10 and 20 ms the
  // keys come well before the answer at 100 ms.
  h.backend.Schedule(10, plus);
  h.backend.Schedule(20, f11);
  h.Answer(ui::ModalResult::Ok, 100);
  h.Click(h.form->Button4);  // HINT's box, answered 100 ms later
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_TRUE(h.backend.views.empty());
  EXPECT_EQ(view().Choice(), ui::ViewChoice{});

  Key(ui::Key::Plus, true);
  EXPECT_EQ(view().Choice().zoom, 2) << "and work again once it is closed";
}

}  // namespace
