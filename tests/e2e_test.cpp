#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

#include "state/save_file.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/x11_session.h"
#include "ui/bitmap.h"
#include "ui/sdl/ttf_text_renderer.h"

namespace {

namespace fs = std::filesystem;
using test_support::X11Session;

game::GameVars PreparedSave() {
  game::GameVars save;
  save.hi_name = "先代";
  save.score = 120;
  save.lv = 3;
  save.hp = 55;
  save.exp = 40;
  save.str = 99;  // one blow fells any enemy of these levels: a battle ends quickly
  save.kawaii = 11;
  save.travel = 4;
  save.hi_score = 900;
  save.stage = 1;
  save.stock[1] = 2;
  save.stock[105] = 7;
  return save;
}

void Settle(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The real game in a real X window: started, played a little, closed.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!X11Session::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    fs::copy_file(fs::path(MOSS_OUTPUT_DIR) / "moss_reef", dir.path() / "moss_reef");
    for (const char* folder : {"cg", "dat"})
      fs::copy(fs::path(MOSS_OUTPUT_DIR) / folder, dir.path() / folder,
               fs::copy_options::recursive);
    game::WriteSaveFile(PreparedSave(), dir.path() / "dat" / "my.dat");
    x = std::make_unique<X11Session>();
  }

  void Launch() {
    pid = x->Start({(dir.path() / "moss_reef").string()});
    WaitForTheWindow();
  }

  void WaitForTheWindow() {
    window = x->FindWindow("ＭＯＳＳ ＲＥＥＦ", 20000);
    x->WaitMapped(window, 20000);
  }

  ui::TColor At(const ui::Bitmap& shot, int x, int y) { return ui::ToTColor(shot.at(x, y)); }
  static int Differing(const ui::Bitmap& shot, const ui::Bitmap& want, const ui::Control* c) {
    ui::Rect r = c->FormRect();
    int n = 0;
    for (int yy = r.top; yy < r.bottom(); ++yy)
      for (int xx = r.left; xx < r.right(); ++xx) n += shot.at(xx, yy) != want.at(xx, yy);
    return n;
  }
  // Whether the scene shows the picture file of cg/, doubled, where no control lies over it.
  bool SceneShows(const ui::Bitmap& shot, const std::string& picture) {
    const ui::Bitmap bmp = ui::LoadBitmapFile(dir.path() / "cg" / picture);
    for (int yy = 2; yy < 270; yy += 7)
      for (int xx = 0; xx < 200; xx += 7)
        if (shot.at(xx, 24 + yy) != bmp.at(xx / 2, yy / 2)) return false;
    return true;
  }

  // What the window shows once shown(picture) holds, or after 20 s, whatever it shows then: a
  // loaded machine may take a while to start and to answer a click.
  template <class Shown>
  ui::Bitmap CaptureWhen(Shown shown) {
    return CaptureWhen(window, shown);
  }
  template <class Shown>
  ui::Bitmap CaptureWhen(X11Session::WindowHandle of, Shown shown) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      ui::Bitmap shot = x->Capture(of);
      if (shown(shot) || std::chrono::steady_clock::now() > give_up) return shot;
      Settle(100);
    }
  }

  test_support::TempDir dir;
  std::unique_ptr<X11Session> x;
  pid_t pid = -1;
  X11Session::WindowHandle window = 0;
};

TEST_F(EndToEndTest, StartsShowsTheTitleTakesANameAndSavesOnClose) {
  Launch();
  ui::Bitmap shot = CaptureWhen(
      [&](const ui::Bitmap& s) { return s.height == 383 && At(s, 100, 100) != 0x80FF80u; });
  X11Session::SaveScreenshot(shot, "title");
  ASSERT_EQ(shot.width, 370);
  ASSERT_EQ(shot.height, 383) << "the normal height hides the debug row";
  EXPECT_EQ(At(shot, 202, 100), 0x80FF80u);
  EXPECT_EQ(At(shot, 206, 247), 0xC08000u);
  EXPECT_EQ(At(shot, 360, 240), 0xDEF887u);
  EXPECT_EQ(At(shot, 190, 240), 0x404000u);
  EXPECT_EQ(At(shot, 366, 378), 0x80FF00u);
  EXPECT_NE(At(shot, 100, 100), 0x80FF80u) << "the title picture fills the scene";

  // The same status drawn here by the same renderer must match the window pixel for pixel.
  ui::TtfTextRenderer text;
  test_support::GameHarness reference(&text);
  reference.vars = PreparedSave();
  reference.vars.travel += 1;
  reference.vars.p_name = "ミネコ";
  reference.form->ShowStatus();
  reference.form->ShowStatus();
  reference.form->Show();
  const ui::Bitmap& want = reference.form->Frame();
  auto differing = [&](const ui::Bitmap& s, const ui::Control* c) { return Differing(s, want, c); };

  x->Click(window, {146, 308});  // START
  shot =
      CaptureWhen([&](const ui::Bitmap& s) { return differing(s, reference.form->state_l) == 0; });
  X11Session::SaveScreenshot(shot, "started");
  EXPECT_EQ(differing(shot, reference.form->state_l), 0) << "the status text and gauges";
  EXPECT_EQ(differing(shot, reference.form->score_l), 0) << "SCORE:120";
  EXPECT_NE(At(shot, 190, 240), 0x404000u) << "the name panel is gone";

  x->RequestClose(window);
  ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  game::GameVars expected = PreparedSave();
  expected.travel = 5;
  game::WriteSaveFile(expected, dir.path() / "expected.dat");
  EXPECT_EQ(test_support::ReadFileBytes(dir.path() / "dat" / "my.dat"),
            test_support::ReadFileBytes(dir.path() / "expected.dat"));
}

TEST_F(EndToEndTest, ExploresUntilABattleAndFightsItToItsEnd) {
  Launch();
  // How the commands look in and out of a battle, painted here by the same renderer.
  ui::TtfTextRenderer text;
  test_support::GameHarness looks(&text);
  game::TForm1& form = *looks.form;
  form.entry_box->SetVisible(false);
  form.Show();
  const ui::Bitmap exploring = form.Frame();
  form.EnableCommands();
  form.Update();
  const ui::Bitmap fighting = form.Frame();
  auto looks_like = [&](const ui::Bitmap& want, const ui::Control* c) {
    return [&, c](const ui::Bitmap& s) { return Differing(s, want, c) == 0; };
  };

  x->Click(window, {146, 308});  // START
  ui::Bitmap shot = CaptureWhen([&](const ui::Bitmap& s) { return SceneShows(s, "0.bmp"); });
  ASSERT_TRUE(SceneShows(shot, "0.bmp"));
  // Explore until a battle starts: an event ends with the explore button still there.
  bool battle = false;
  for (int press = 0; press < 40 && !battle; ++press) {
    x->Click(window, {100, 310});
    shot = CaptureWhen(looks_like(fighting, form.b1));
    battle = Differing(shot, fighting, form.b1) == 0;
  }
  ASSERT_TRUE(battle) << "forty presses without a battle";
  X11Session::SaveScreenshot(shot, "battle");
  EXPECT_FALSE(SceneShows(shot, "0.bmp")) << "the enemy is in the scene";
  EXPECT_NE(Differing(shot, exploring, form.b0), 0) << "the explore button is hidden";

  // Attack until the battle is over and the explore button is back.
  for (int blow = 0; blow < 10 && Differing(shot, exploring, form.b0) != 0; ++blow) {
    x->Click(window, {286, 264});
    shot = CaptureWhen(looks_like(exploring, form.b0));
  }
  ASSERT_EQ(Differing(shot, exploring, form.b1), 0) << "the commands are disabled again";
  Settle(200);  // the status refresh after the last step
  shot = x->Capture(window);
  X11Session::SaveScreenshot(shot, "after_battle");
  EXPECT_TRUE(SceneShows(shot, "0.bmp")) << "a victory leaves the empty scene";

  // The status on the screen is the state the game saves.
  x->RequestClose(window);
  ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  test_support::GameHarness reference(&text);
  game::ReadSaveFile(reference.vars, dir.path() / "dat" / "my.dat");
  reference.vars.p_name = "ミネコ";
  reference.form->ShowStatus();
  reference.form->ShowStatus();
  reference.form->Show();
  EXPECT_EQ(Differing(shot, reference.form->Frame(), reference.form->state_l), 0);
  EXPECT_EQ(Differing(shot, reference.form->Frame(), reference.form->score_l), 0);
  EXPECT_EQ(reference.vars.travel, 6) << "one battle after the start's +1";
  EXPECT_GT(reference.vars.score, PreparedSave().score) << "the victory scored";
}

TEST_F(EndToEndTest, TheEndOfTheSessionSavesLikeTheCloseBox) {
  Launch();
  kill(pid, SIGTERM);
  ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  game::GameVars saved;
  game::ReadSaveFile(saved, dir.path() / "dat" / "my.dat");
  EXPECT_EQ(saved.travel, 5) << "closing before START still saves the start's +1";
  EXPECT_EQ(saved.hi_name, "先代");
}

TEST_F(EndToEndTest, ADamagedSaveOutlivesTheStartAndTheClose) {
  const std::string damaged = "先代\r\n120\r\n3\r\n55\r\n12abc\r\n2\r\n";
  std::ofstream(dir.path() / "dat" / "my.dat", std::ios::binary) << damaged;
  pid = x->Start({(dir.path() / "moss_reef").string()});
  const X11Session::WindowHandle box = x->FindWindow("ころも", 20000);
  x->WaitMapped(box, 20000);
  // Painted: the box face with black text on it.
  const ui::Bitmap shot = CaptureWhen(box, [](const ui::Bitmap& s) {
    const auto black = std::count(s.pixels.begin(), s.pixels.end(), 0xFF000000u);
    return black > 100 && black < static_cast<std::ptrdiff_t>(s.pixels.size() / 2);
  });
  X11Session::SaveScreenshot(shot, "damaged_start");
  x->Click(box, {shot.width / 2, shot.height - 28});  // OK

  WaitForTheWindow();
  X11Session::SaveScreenshot(CaptureWhen([](const ui::Bitmap&) { return true; }), "after_damage");
  x->RequestClose(window);
  ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  EXPECT_EQ(test_support::ReadFileBytes(dir.path() / "dat" / "my.dat.damaged"), damaged);
  game::GameVars saved;
  game::ReadSaveFile(saved, dir.path() / "dat" / "my.dat");
  EXPECT_EQ(saved.score, 120) << "the values before the bad line, saved";
}

}  // namespace
