#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "state/save_file.h"
#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/keyboard_layouts.h"
#include "tests/support/screenshots.h"
#include "tests/support/x11_session.h"
#include "ui/bitmap.h"

namespace {

namespace fs = std::filesystem;
using test_support::X11Session;

// Limit in milliseconds for each wait that polls. A poll ends as soon as its condition holds, so a
// generous limit costs time only on a failure.
constexpr int kPatienceMs = 20000;
constexpr ui::Pixel kBlack = 0xFF000000u;

void Settle(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Integer division drops the half of an odd side: a height of 1149 gives 574.
ui::Point Centre(ui::Rect r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

// The real game on a 2560 × 1440 screen, where zoom 3 fits and 4 does not, under a window
// manager as on a desktop: zoomed by the option and the keys, remembered, and full screen.
class ZoomEndToEndTest : public ::testing::Test {
 protected:
  // The save is written after the copy, so it is the my.dat the game finds at its start.
  void SetUp() override {
    if (!X11Session::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    if (!X11Session::WindowManagerInstalled()) GTEST_SKIP() << "Openbox is not installed";
    test_support::CopyGame(MOSS_OUTPUT_DIR, dir.path());
    game::GameVars save;
    save.lv = save.hp = 1;
    game::WriteSaveFile(save, dir.path() / "dat" / "my.dat");
    x = std::make_unique<X11Session>("2560x1440x24");
    x->StartWindowManager();
  }

  void Launch(std::vector<std::string> options) {
    options.insert(options.begin(), (dir.path() / "moss_reef").string());
    pid = x->Start(options);
    window = x->FindWindow(test_support::kGameTitle, kPatienceMs);
    x->WaitMapped(window, kPatienceMs);
  }

  // The game has to end with status 0 within 10 s. A failed ASSERT here leaves only this helper;
  // the test that called it goes on.
  void Close() {
    x->RequestClose(window);
    ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  }

  // Polls until the client area has the size; the window manager answers in its own time.
  bool SizeBecomes(ui::Point size) {
    // Only the sleeps are counted, 400 steps of 50 ms, so the real wait is longer by the time the
    // size queries take.
    for (int waited = 0; waited < kPatienceMs; waited += 50, Settle(50))
      if (x->ClientSize(window) == size) return true;
    return false;
  }

  // The window once the game has painted its light green background at the zoom, from origin on.
  ui::Bitmap CapturePainted(int zoom, ui::Point origin = {}) {
    // The probe is design pixel (202, 100), just right of the 200 wide scene: window pixel (606,
    // 300) at zoom 3. When time runs out the last capture is returned without a failure, and the
    // caller's own checks then report it.
    ui::Bitmap shot = x->Capture(window);
    for (int waited = 0; waited < kPatienceMs; waited += 100, Settle(100)) {
      shot = x->Capture(window);
      if (shot.at(origin.x + 202 * zoom, origin.y + 100 * zoom) == 0xFF80FF80u) break;
    }
    return shot;
  }

  // Whether the scene shows the picture of cg/ (each of its pixels 2 × 2 design pixels, so
  // 2·zoom square in the window), where no control lies over it.
  bool SceneShows(const ui::Bitmap& shot, const std::string& picture, int zoom,
                  ui::Point origin = {}) {
    // The picture begins at design row 24, hence the subtraction. At zoom 3 window pixel (9, 78)
    // is compared with picture pixel (1, 1), from 9 / 6 and (78 - 72) / 6.
    const ui::Bitmap bmp = ui::LoadBitmapFile(dir.path() / "cg" / picture);
    for (int y = 26 * zoom; y < 224 * zoom; ++y)
      for (int x = 0; x < 200 * zoom; ++x)
        if (shot.at(origin.x + x, origin.y + y) !=
            bmp.at(x / (2 * zoom), (y - 24 * zoom) / (2 * zoom)))
          return false;
    return true;
  }

  bool SceneBecomes(const std::string& picture, int zoom, ui::Point origin = {}) {
    for (int waited = 0; waited < kPatienceMs; waited += 100, Settle(100))
      if (SceneShows(x->Capture(window), picture, zoom, origin)) return true;
    return false;
  }

  // Design (10, 20) at zoom 3 from (725, 145) is clicked at (755, 205).
  void ClickAt(ui::Point design, int zoom, ui::Point origin = {}) {
    x->Click(window, {origin.x + design.x * zoom, origin.y + design.y * zoom});
  }

  // Declared before the session, so the folder is removed only after the session has been
  // destroyed.
  test_support::TempDir dir;
  std::unique_ptr<X11Session> x;
  pid_t pid = -1;
  X11Session::WindowHandle window = 0;
};

TEST_F(ZoomEndToEndTest, ZoomsByOptionAndKeysRemembersItAndFillsTheScreen) {
  test_support::GameHarness layout;
  const ui::Point start = test_support::kStartButton;
  const ui::Point hint = Centre(layout.form->Button4->FormRect());

  Launch({"--zoom", "3"});
  ASSERT_EQ(x->ClientSize(window), (ui::Point{1110, 1149})) << "the first size is the zoomed one";
  ui::Bitmap shot = CapturePainted(3);
  test_support::SaveScreenshot(shot, "zoom_3");
  EXPECT_TRUE(SceneShows(shot, "title.bmp", 3)) << "each picture pixel a block of whole pixels";

  // Text drawn at three times its size has finer steps than a blown-up copy's 3 × 3 blocks.
  const ui::Rect label = layout.form->state_l->FormRect();
  const ui::Pixel paper = ui::ToPixel(layout.form->state_l->Color());
  int inked = 0, finer = 0;
  for (int y = label.top; y < label.bottom(); ++y) {
    for (int x = label.left; x < label.right(); ++x) {
      bool ink = false, uniform = true;
      for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) {
          const ui::Pixel p = shot.at(3 * x + dx, 3 * y + dy);
          ink |= p != paper;
          uniform &= p == shot.at(3 * x, 3 * y);
        }
      inked += ink;
      finer += ink && !uniform;
    }
  }
  EXPECT_GT(inked, 500);
  EXPECT_GT(finer, inked / 10) << finer << " of " << inked << " inked blocks";

  ClickAt(start, 3);
  EXPECT_TRUE(SceneBecomes("0.bmp", 3)) << "START, clicked where zoom 3 shows it";

  const ui::Rect placed = x->Placement(window);
  x->PressKeys({"Control_L", "equal"});
  Settle(500);
  EXPECT_EQ(x->ClientSize(window), (ui::Point{1110, 1149})) << "3 is the largest that fits";
  x->PressKeys({"Control_L", "minus"});
  // The window manager takes the new size, then the move that keeps the centre: a look between the
  // two, which a busy desktop draws out, sees the new size at the old corner.
  const ui::Rect smaller = x->PlacementWhen(
      window,
      [&](ui::Rect r) {
        return r.width == 740 && r.height == 766 && std::abs(Centre(r).x - Centre(placed).x) <= 1 &&
               std::abs(Centre(r).y - Centre(placed).y) <= 1;
      },
      kPatienceMs);
  ASSERT_EQ((ui::Point{smaller.width, smaller.height}), (ui::Point{740, 766}));
  EXPECT_NEAR(Centre(smaller).x, Centre(placed).x, 1) << "the window keeps its centre";
  EXPECT_NEAR(Centre(smaller).y, Centre(placed).y, 1);
  EXPECT_TRUE(SceneShows(CapturePainted(2), "0.bmp", 2));
  Close();
  EXPECT_EQ(test_support::ReadFileBytes(x->ConfigFolder() / "moss_reef" / "settings.ini"),
            "[window]\nzoom=2\nfull_screen=0\n");

  Launch({});
  ASSERT_EQ(x->ClientSize(window), (ui::Point{740, 766})) << "remembered, from the first frame";
  shot = CapturePainted(2);
  test_support::SaveScreenshot(shot, "zoom_2");
  EXPECT_TRUE(SceneShows(shot, "title.bmp", 2));
  const ui::Rect windowed = x->SettledPlacement(window);

  x->PressKeys({"F11"});
  ASSERT_TRUE(SizeBecomes({2560, 1440}));
  const ui::Point origin{725, 145};  // 1110 × 1149 centred
  shot = CapturePainted(3, origin);
  test_support::SaveScreenshot(shot, "full_screen");
  EXPECT_TRUE(SceneShows(shot, "title.bmp", 3, origin)) << "at the largest zoom, centred";
  for (ui::Point p :
       {ui::Point{0, 0}, {724, 700}, {1835, 700}, {1280, 144}, {1280, 1294}, {2559, 1439}})
    EXPECT_EQ(shot.at(p.x, p.y), kBlack) << "the surround at " << p.x << "," << p.y;

  x->Click(window, {100, 100});
  x->Click(window, {2400, 1300});
  Settle(500);
  EXPECT_TRUE(SceneShows(x->Capture(window), "title.bmp", 3, origin))
      << "the surround does nothing";
  ClickAt(start, 3, origin);
  EXPECT_TRUE(SceneBecomes("0.bmp", 3, origin)) << "START, clicked where full screen shows it";

  ClickAt(hint, 3, origin);
  const X11Session::WindowHandle box = x->FindWindow("ころも", kPatienceMs);
  x->WaitMapped(box, kPatienceMs);
  const ui::Rect box_placed = x->Placement(box);
  ui::Bitmap box_shot = x->Capture(box);
  for (int waited = 0; waited < kPatienceMs && box_shot.at(4, 4) != 0xFFC0C0C0u; waited += 100) {
    Settle(100);
    box_shot = x->Capture(box);
  }
  test_support::SaveScreenshot(box_shot, "full_screen_hint");
  EXPECT_EQ(box_shot.at(4, 4), 0xFFC0C0C0u) << "the box's face";
  EXPECT_EQ(box_shot.width % 3, 0) << "at the game's zoom";
  // Centred on the game, give or take the frame the window manager puts around it.
  EXPECT_NEAR(Centre(box_placed).x, 1280, 4);
  EXPECT_NEAR(Centre(box_placed).y, 145 + 1149 / 2, 30);
  x->Click(box, {box_placed.width / 2, box_placed.height - 28 * 3});  // OK, zoomed
  Settle(500);

  x->PressKeys({"F11"});
  ASSERT_TRUE(SizeBecomes({740, 766}));
  EXPECT_EQ(x->SettledPlacement(window), windowed) << "back at the windowed zoom and place";
  Close();
}

// On a Japanese keyboard '+' is Shift and ';', and '=' is Shift and '-': each zooms in.
TEST_F(ZoomEndToEndTest, TheZoomKeysAreTheKeysThatTypeTheirCharactersOnAJapaneseKeyboard) {
  x->MapKeys(test_support::kJapaneseLayout);
  Launch({"--zoom", "1"});
  ASSERT_EQ(x->ClientSize(window), (ui::Point{370, 383}));
  // The window manager gives a new window the focus a while after it is mapped; keys pressed
  // before that go elsewhere.
  ASSERT_TRUE(x->Focus(window));
  x->PressKeys({"Control_L", "Shift_L", "semicolon"});
  EXPECT_TRUE(SizeBecomes({740, 766})) << "Ctrl and +";
  x->PressKeys({"Control_L", "Shift_L", "minus"});
  EXPECT_TRUE(SizeBecomes({1110, 1149})) << "Ctrl and =";
  x->PressKeys({"Control_L", "minus"});
  EXPECT_TRUE(SizeBecomes({740, 766})) << "Ctrl and -";
  x->PressKeys({"Control_L", "0"});
  EXPECT_TRUE(SizeBecomes({370, 383})) << "Ctrl and 0";
  Close();
}

}  // namespace
