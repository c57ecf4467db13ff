#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "state/save_file.h"
#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/screenshots.h"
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

// The minor page faults of the children a process has waited for: none until it has run another
// program to its end.
long AwaitedChildrenFaults(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The fields after the name, which may hold spaces, from the third (the state) to the tenth.
  std::istringstream fields(line.substr(line.rfind(')') + 1));
  std::string skipped;
  for (int field = 3; field <= 10; ++field) fields >> skipped;
  long faults = -1;
  fields >> faults;
  return faults;
}

// The real game in a real X window: started, played a little, closed.
class EndToEndTest : public ::testing::Test {
 protected:
  virtual game::GameVars Save() { return PreparedSave(); }

  void SetUp() override {
    if (!X11Session::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    test_support::CopyGame(MOSS_OUTPUT_DIR, dir.path());
    game::WriteSaveFile(Save(), dir.path() / "dat" / "my.dat");
    x = std::make_unique<X11Session>();
    Launch();
  }

  virtual void Launch() {
    pid = x->Start({(dir.path() / "moss_reef").string()});
    WaitForTheWindow();
  }

  void WaitForTheWindow() {
    window = x->FindWindow(test_support::kGameTitle, 20000);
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

  // What the window shows once shown(picture) holds, or after the timeout, whatever it shows
  // then: a loaded machine may take a while to start and to answer a click.
  template <class Shown>
  ui::Bitmap CaptureWhen(Shown shown, int timeout_ms = 20000) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      ui::Bitmap shot = x->Capture(window);
      if (shown(shot) || std::chrono::steady_clock::now() > give_up) return shot;
      Settle(100);
    }
  }

  void ClickAt(const ui::Control* c) {
    const ui::Rect r = c->FormRect();
    x->Click(window, {r.left + r.width / 2, r.top + r.height / 2});
  }

  // Presses explore until the battle command looks as in want; a pumpkin's question is declined.
  void ExploreUntilABattle(const ui::Bitmap& want, const ui::Control* command,
                           const ui::Control* explore) {
    test_support::GameHarness boxes;
    ui::MessageBoxForm pumpkin(boxes.app, "確認",
                               "カケするか？コインが表ならHP+100、裏ならHP1ダ\rするカ？",
                               ui::MessageBoxForm::Kind::YesNo);
    const ui::Control* no = pumpkin.Children().back();
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Differing(x->Capture(window), want, command) != 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "no battle came";
      try {
        X11Session::WindowHandle box = x->FindWindow("確認", 0);
        const ui::Rect r = no->FormRect();
        x->Click(box, {r.left + r.width / 2, r.top + r.height / 2});
      } catch (const std::runtime_error&) {
        ClickAt(explore);  // queued behind an event still playing, or on the scene in a battle
      }
      Settle(1500);
    }
  }

  test_support::TempDir dir;
  std::unique_ptr<X11Session> x;
  pid_t pid = -1;
  X11Session::WindowHandle window = 0;
};

TEST_F(EndToEndTest, StartsShowsTheTitleTakesANameAndSavesOnClose) {
  // Painted: a window just mapped shows black until the game's first frame reaches it.
  ui::Bitmap shot = CaptureWhen([&](const ui::Bitmap& s) {
    return s.height == 383 && At(s, 202, 100) == 0x80FF80u && At(s, 100, 100) != 0x80FF80u;
  });
  test_support::SaveScreenshot(shot, "title");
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

  x->Click(window, test_support::kStartButton);
  shot =
      CaptureWhen([&](const ui::Bitmap& s) { return differing(s, reference.form->state_l) == 0; });
  test_support::SaveScreenshot(shot, "started");
  EXPECT_EQ(differing(shot, reference.form->state_l), 0) << "the status text and gauges";
  EXPECT_EQ(differing(shot, reference.form->score_l), 0) << "SCORE:120";
  EXPECT_NE(At(shot, 190, 240), 0x404000u) << "the name panel is gone";

  x->RequestClose(window);
  ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  game::GameVars expected = PreparedSave();
  expected.travel = 5;
  EXPECT_EQ(test_support::ReadFileBytes(dir.path() / "dat" / "my.dat"),
            game::SaveFileText(expected));
}

TEST_F(EndToEndTest, StartsWithoutRunningAnotherProgram) {
  // A child forked by a sanitized build can hang before it runs anything, and the game with it.
  EXPECT_EQ(AwaitedChildrenFaults(pid), 0);
}

TEST_F(EndToEndTest, ExploresUntilABattleAndFightsItToItsEnd) {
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

  x->Click(window, test_support::kStartButton);
  ui::Bitmap shot = CaptureWhen([&](const ui::Bitmap& s) { return SceneShows(s, "0.bmp"); });
  ASSERT_TRUE(SceneShows(shot, "0.bmp"));
  ExploreUntilABattle(fighting, form.b1, form.b0);
  shot = x->Capture(window);
  test_support::SaveScreenshot(shot, "battle");
  EXPECT_FALSE(SceneShows(shot, "0.bmp")) << "the enemy is in the scene";
  EXPECT_NE(Differing(shot, exploring, form.b0), 0) << "the explore button is hidden";

  // Attack until the battle is over and the explore button is back; a blow that misses gives
  // the enemy its turn, a few seconds.
  for (int blow = 0; blow < 10 && Differing(shot, exploring, form.b0) != 0; ++blow) {
    ClickAt(form.b1);
    shot = CaptureWhen(looks_like(exploring, form.b0), 5000);
  }
  ASSERT_EQ(Differing(shot, exploring, form.b1), 0) << "the commands are disabled again";
  Settle(200);  // the status refresh after the last step
  shot = x->Capture(window);
  test_support::SaveScreenshot(shot, "after_battle");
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

}  // namespace

TEST_F(EndToEndTest, TheEndOfTheSessionSavesLikeTheCloseBox) {
  kill(pid, SIGTERM);
  ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  game::GameVars saved;
  game::ReadSaveFile(saved, dir.path() / "dat" / "my.dat");
  EXPECT_EQ(saved.travel, 5) << "closing before START still saves the start's +1";
  EXPECT_EQ(saved.hi_name, "先代");
}

// Xlib ends a program whose display goes away; the game saves before it does, or, when the save
// fails, leaves the progress in a rescue file as the end of the session does.
TEST_F(EndToEndTest, LosingTheDisplaySavesLikeTheEndOfTheSession) {
  for (const bool save_fails : {false, true}) {
    SCOPED_TRACE(save_fails ? "my.dat a folder by then" : "my.dat as it was");
    if (save_fails) {
      game::WriteSaveFile(Save(), dir.path() / "dat" / "my.dat");
      x = std::make_unique<X11Session>();
      Launch();
      fs::remove(dir.path() / "dat" / "my.dat");
      fs::create_directory(dir.path() / "dat" / "my.dat");
    }
    x->StopServer();
    ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(1));
    game::GameVars saved;
    game::ReadSaveFile(saved, dir.path() / "dat" / (save_fails ? "my.dat.rescue" : "my.dat"));
    EXPECT_EQ(saved.travel, 5) << "the start's +1";
    EXPECT_EQ(saved.hi_name, "先代");
  }
}

namespace {

// The stone boxes in the real window: an item used and its box cancelled, then a summon in a
// battle.
class StonesEndToEndTest : public EndToEndTest {
 protected:
  game::GameVars Save() override {
    game::GameVars save = PreparedSave();
    save.hp = 200;  // no enemy fells it in two blows, so the summon's STR+1 is all that changes
    save.str = 2;   // below the cap, so the +1 shows
    save.stock[101] = 3;
    return save;
  }
};

TEST_F(StonesEndToEndTest, AnItemIsUsedTheBoxCancelledAndASummonCalledInABattle) {
  ui::TtfTextRenderer text;
  test_support::GameHarness reference(&text);
  game::TForm1& want = *reference.form;
  reference.vars = Save();
  reference.vars.travel += 1;
  reference.vars.p_name = "ミネコ";
  want.ShowStatus();
  want.ShowStatus();
  want.Show();
  auto shows = [&](const ui::Control* c) {
    return [&, c](const ui::Bitmap& s) { return Differing(s, want.Frame(), c) == 0; };
  };
  CaptureWhen([&](const ui::Bitmap& s) { return s.height == 383; });
  x->Click(window, test_support::kStartButton);
  CaptureWhen(shows(want.state_l));

  want.b4Click();
  want.Repaint();
  ClickAt(want.b4);
  ui::Bitmap shot = CaptureWhen(shows(want.i_box));
  test_support::SaveScreenshot(shot, "item_box");
  EXPECT_EQ(Differing(shot, want.Frame(), want.i_box), 0) << "the box with 原石,3 and 緋石,7";

  ClickAt(want.i1);
  want.i_box->SetVisible(false);
  reference.vars.hp += 10;
  reference.vars.stock[101] -= 1;
  want.ShowStatus();
  want.SetMessage("限界が伸びる!!\rHPが10upした!!");
  want.Repaint();
  shot = CaptureWhen([&](const ui::Bitmap& s) {
    return Differing(s, want.Frame(), want.state_l) == 0 &&
           Differing(s, want.Frame(), want.moji_l) == 0;
  });
  test_support::SaveScreenshot(shot, "item_used");
  EXPECT_EQ(Differing(shot, want.Frame(), want.state_l), 0) << "HP-->210";
  EXPECT_EQ(Differing(shot, want.Frame(), want.moji_l), 0);

  want.b4Click();
  want.Repaint();
  ClickAt(want.b4);
  shot = CaptureWhen(shows(want.i_box));
  EXPECT_EQ(Differing(shot, want.Frame(), want.i_box), 0) << "原石,2 now";
  ClickAt(want.Button6);
  want.s0Click();
  want.Repaint();
  shot = CaptureWhen(shows(want.state_l));
  EXPECT_EQ(Differing(shot, want.Frame(), want.state_l), 0) << "the box is gone";

  // Explore until a battle enables the summon command.
  want.b2->SetEnabled(true);
  want.Repaint();
  ExploreUntilABattle(want.Frame(), want.b2, want.b0);

  want.b2Click();
  want.Repaint();
  ClickAt(want.b2);
  shot = CaptureWhen(shows(want.s1));
  test_support::SaveScreenshot(shot, "summon_box");
  EXPECT_EQ(Differing(shot, want.Frame(), want.s1), 0) << "くちべに,2";
  ClickAt(want.s1);
  // The close waits for the summon and the enemy's turn to end.
  CaptureWhen([&](const ui::Bitmap& s) { return Differing(s, want.Frame(), want.s1) != 0; });
  x->RequestClose(window);
  ASSERT_EQ(x->WaitForExit(pid, 20000), std::optional<int>(0));
  game::GameVars saved;
  game::ReadSaveFile(saved, dir.path() / "dat" / "my.dat");
  EXPECT_EQ(saved.stock[101], 2);
  EXPECT_EQ(saved.stock[1], 1);
  EXPECT_EQ(saved.str, 3) << "くちべに's STR+1";
}

// The game started by the test itself, on a save it damaged first.
class DamagedSaveEndToEndTest : public EndToEndTest {
 protected:
  void Launch() override {}
};

TEST_F(DamagedSaveEndToEndTest, TheDamagedFileOutlivesTheStartAndTheClose) {
  const std::string damaged = "先代\r\n120\r\n3\r\n55\r\n12abc\r\n2\r\n";
  std::ofstream(dir.path() / "dat" / "my.dat", std::ios::binary) << damaged;
  pid = x->Start({(dir.path() / "moss_reef").string()});
  window = x->FindWindow("ころも", 20000);  // the error box, before the game's window shows
  x->WaitMapped(window, 20000);
  // Painted: the box face with black text on it.
  const ui::Bitmap shot = CaptureWhen([](const ui::Bitmap& s) {
    const auto black = std::count(s.pixels.begin(), s.pixels.end(), 0xFF000000u);
    return black > 100 && black < static_cast<std::ptrdiff_t>(s.pixels.size() / 2);
  });
  test_support::SaveScreenshot(shot, "damaged_start");
  x->Click(window, {shot.width / 2, shot.height - 28});  // OK

  WaitForTheWindow();
  test_support::SaveScreenshot(x->Capture(window), "after_damage");
  x->RequestClose(window);
  ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  EXPECT_EQ(test_support::ReadFileBytes(dir.path() / "dat" / "my.dat.damaged"), damaged);
  game::GameVars saved;
  game::ReadSaveFile(saved, dir.path() / "dat" / "my.dat");
  EXPECT_EQ(saved.score, 120) << "the values before the bad line, saved";
}

// The player keeps the save in a folder of its own, which a sync tool keeps, through a link.
class LinkedSaveEndToEndTest : public EndToEndTest {
 protected:
  void Launch() override {
    fs::create_directory(sync);
    fs::rename(link, sync / "my.dat");
    fs::create_symlink(sync / "my.dat", link);
    EndToEndTest::Launch();
  }

  const fs::path link = dir.path() / "dat" / "my.dat";
  const fs::path sync = dir.path() / "sync";
};

TEST_F(LinkedSaveEndToEndTest, EachStartAndCloseCarriesOnInTheLinkedFileAndTheLinkStays) {
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    if (start > 1) EndToEndTest::Launch();
    x->Click(window, test_support::kStartButton);
    x->RequestClose(window);
    ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
    game::GameVars saved;
    game::ReadSaveFile(saved, sync / "my.dat");
    EXPECT_EQ(saved.travel, PreparedSave().travel + start) << "each start's +1";
    EXPECT_EQ(fs::read_symlink(link), sync / "my.dat");
    EXPECT_EQ(std::distance(fs::directory_iterator(sync), fs::directory_iterator()), 1);
  }
}

}  // namespace
