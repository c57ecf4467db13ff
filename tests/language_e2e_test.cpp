/*
 * Starts the built game in an X session under various locale settings and options, and compares
 * captures of its window pixel by pixel. The reference is either an earlier run or a form painted
 * in this process with the copied game's own catalogue. Title starts a process and stores its pid
 * and window; ClickAt, CaptureWhen and Close then work on those, so one game runs at a time and
 * each Title needs its Close before the next. Starts within one test share the session's config
 * folder, which is how a remembered language can be seen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_language.h"
#include "state/save_file.h"
#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/screenshots.h"
#include "tests/support/x11_session.h"
#include "ui/sdl/ttf_text_renderer.h"
#include "ui/translation.h"

namespace {

namespace fs = std::filesystem;
using test_support::X11Session;
using Strings = std::vector<std::string>;

// The real game, as the build left it, in the language its desktop or its command line asks for,
// on a machine whose only locale may be C.UTF-8.
class LanguageEndToEndTest : public ::testing::Test {
 protected:
  // A skip here leaves x null and the test body does not run, but TearDown still does, so it must
  // not touch x. The save is written after the copy, so it replaces any my.dat that came with the
  // game.
  void SetUp() override {
    if (!X11Session::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    test_support::CopyGame(MOSS_OUTPUT_DIR, dir.path());
    game::GameVars save;
    save.hi_name = "先代";
    save.lv = 3;
    save.hp = 55;
    save.str = 99;  // one blow fells any enemy of these levels
    save.stage = 1;
    game::WriteSaveFile(save, dir.path() / "dat" / "my.dat");
    x = std::make_unique<X11Session>();
  }
  // The language is shared by the whole process, so a test that switched it to English has to give
  // it back.
  void TearDown() override { game::UseGameLanguage(ui::Language::kJapanese, {}); }

  // Starts the game and waits for its title screen, painted; the window's caption tells its
  // language.
  ui::Bitmap Title(const Strings& args, const Strings& environment, const char* caption) {
    // The program's path comes first, as argv[0], followed by the caller's options.
    Strings argv = {(dir.path() / "moss_reef").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    pid = x->Start(argv, environment);
    window = x->FindWindow(caption, 20000);
    x->WaitMapped(window, 20000);
    return CaptureWhen([](const ui::Bitmap& s) {
      return s.height == 383 && ui::ToTColor(s.at(100, 100)) != 0x80FF80u;
    });
  }
  void Close() {
    x->RequestClose(window);
    // ASSERT returns from Close alone, not from the test that called it. Waiting for the exit
    // means that files are written and the old window is gone before another start looks for one
    // with the same caption.
    ASSERT_EQ(x->WaitForExit(pid, 10000), std::optional<int>(0));
  }

  template <class Shown>
  ui::Bitmap CaptureWhen(Shown shown, int timeout_ms = 20000) {
    // At least one capture is taken, whatever the timeout. When time runs out the last capture is
    // returned as it is, so callers have to check the picture themselves.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
      ui::Bitmap shot = x->Capture(window);
      if (shown(shot) || std::chrono::steady_clock::now() > give_up) return shot;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  static int Differing(const ui::Bitmap& shot, const ui::Bitmap& want, ui::Rect r) {
    // Counts the pixels that differ inside r, with right() and bottom() excluded. Both bitmaps
    // must cover r; sizes are not checked here.
    int n = 0;
    for (int yy = r.top; yy < r.bottom(); ++yy)
      for (int xx = r.left; xx < r.right(); ++xx) n += shot.at(xx, yy) != want.at(xx, yy);
    return n;
  }
  // The frames alike but for the name box, whose caret blinks.
  static int DifferingButTheCaret(const ui::Bitmap& a, const ui::Bitmap& b) {
    // -1 can't equal the expected 0, so frames of different sizes fail the comparison without a
    // read outside the smaller one.
    if (a.width != b.width || a.height != b.height) return -1;
    int n = 0;
    for (int yy = 0; yy < a.height; ++yy)
      for (int xx = 0; xx < a.width; ++xx)
        n += a.at(xx, yy) != b.at(xx, yy) && !(xx < 200 && yy >= 255 && yy < 295);
    return n;
  }
  void ClickAt(const ui::Control* c) {
    // The rectangle comes from the form in this process, which works on the real window because
    // both lay out their controls alike. A control at left 10 and 41 wide is clicked at x = 10 +
    // 20 = 30.
    const ui::Rect r = c->FormRect();
    x->Click(window, {r.left + r.width / 2, r.top + r.height / 2});
  }

  // Declared before x and so destroyed after it: the session ends before the game's folder is
  // removed.
  test_support::TempDir dir;
  std::unique_ptr<X11Session> x;
  pid_t pid = -1;
  X11Session::WindowHandle window = 0;
};

// The run with no locale given is the reference. LANG=POSIX makes LANGUAGE=en count for nothing,
// and LC_ALL outranks an English LANG, so all four environments must show the Japanese frame.
TEST_F(LanguageEndToEndTest, JapaneseDesktopsAndTheCLocaleShowTodaysFrames) {
  const ui::Bitmap today = Title({}, {}, test_support::kGameTitle);
  Close();
  for (const Strings& environment :
       {Strings{"LANG=ja_JP.UTF-8"}, Strings{"LANG=C"}, Strings{"LANG=POSIX", "LANGUAGE=en"},
        Strings{"LC_ALL=ja_JP.UTF-8", "LANG=en_US.UTF-8"}}) {
    SCOPED_TRACE(environment.front());
    const ui::Bitmap shot = Title({}, environment, test_support::kGameTitle);
    EXPECT_EQ(DifferingButTheCaret(shot, today), 0);
    Close();
  }
}

// English where only C.UTF-8 is generated: the title, a battle's commands and the hint, as the
// same catalogue paints them here.
TEST_F(LanguageEndToEndTest, AnEnglishDesktopGetsEnglishWithoutItsLocale) {
  // Switched before the harness builds its form, so the reference frames are painted in English.
  game::UseGameLanguage(ui::Language::kEnglish, dir.path() / "locale");
  ui::TtfTextRenderer text;
  test_support::GameHarness looks(&text);
  game::TForm1& form = *looks.form;
  form.Show();
  // A copy, so it keeps the disabled commands when the form is changed further down.
  const ui::Bitmap resting = form.Frame();
  const std::vector<const ui::Control*> commands = {form.b1, form.b2, form.b3,
                                                    form.b4, form.b5, form.Button4};

  ui::Bitmap shot = Title({}, {"LANG=en_US.UTF-8"}, "MOSS REEF");
  test_support::SaveScreenshot(shot, "english_title");
  for (const ui::Control* c : commands)
    EXPECT_EQ(Differing(shot, resting, c->FormRect()), 0) << c->Name();

  // The hint, in its box.
  looks.Answer(ui::ModalResult::Ok);
  // This click fills looks.boxes with the hint's text. The real game then gets the same click, and
  // its box is compared with one painted from that text.
  looks.Click(form.Button4);
  ASSERT_EQ(looks.boxes.size(), 1u);
  // The game's boxes take its name, which main gives the application.
  const std::string caption = ui::Tr("ころも");
  ClickAt(form.Button4);
  const X11Session::WindowHandle hint = x->FindWindow(caption, 20000);
  x->WaitMapped(hint, 20000);
  // A mapped window may not be painted yet, so the box gets half a second before its capture.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const ui::Bitmap hint_shot = x->Capture(hint);
  test_support::SaveScreenshot(hint_shot, "english_hint");
  // Without this check, a hint left in Japanese on both sides would still match pixel for pixel.
  EXPECT_EQ(looks.boxes[0].text.find("探索"), std::string::npos) << looks.boxes[0].text;
  ui::MessageBoxForm want_hint(looks.app, caption, looks.boxes[0].text,
                               ui::MessageBoxForm::Kind::Ok);
  want_hint.Show();
  want_hint.Update();
  // Differing reads both bitmaps over the capture's full size, so the sizes have to agree first.
  ASSERT_EQ(hint_shot.width, want_hint.Frame().width);
  ASSERT_EQ(hint_shot.height, want_hint.Frame().height);
  EXPECT_EQ(Differing(hint_shot, want_hint.Frame(), {0, 0, hint_shot.width, hint_shot.height}), 0);
  x->RequestClose(hint);
  // The box has to be gone before the main window is clicked again.
  ASSERT_TRUE(x->WaitUntilNoWindow(caption, 10000));

  // Explores until a battle enables the commands; a pumpkin's question is declined.
  form.EnableCommands();
  form.Update();
  // The same form with its commands enabled; b1 looking like this is the sign that a battle has
  // begun.
  const ui::Bitmap fighting = form.Frame();
  x->Click(window, test_support::kStartButton);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Each round compares b1 with its enabled look, and after 60 seconds without a match the test
  // fails.
  while (Differing(x->Capture(window), fighting, form.b1->FormRect()) != 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), give_up) << "no battle came";
    try {
      // With no time to wait, FindWindow throws when no question is open, and the handler then
      // clicks b0 to explore further. An open question is closed instead, and b0 waits for the
      // next round.
      x->RequestClose(x->FindWindow(ui::Tr("確認"), 0));
    } catch (const std::runtime_error&) {
      ClickAt(form.b0);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  }
  shot = x->Capture(window);
  test_support::SaveScreenshot(shot, "english_battle");
  for (const ui::Control* c : {form.b1, form.b3})
    EXPECT_EQ(Differing(shot, fighting, c->FormRect()), 0) << c->Name();
  ClickAt(form.b1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  test_support::SaveScreenshot(x->Capture(window), "english_attack");
  Close();
}

TEST_F(LanguageEndToEndTest, TheOptionWinsOverTheDesktopAndIsRemembered) {
  // Lies in the session's config folder, so the settings outlive each game process of this test.
  const fs::path settings = x->ConfigFolder() / "moss_reef" / "settings.ini";
  const ui::Bitmap english = Title({"--language", "en"}, {"LANG=ja_JP.UTF-8"}, "MOSS REEF");
  Close();
  EXPECT_NE(test_support::ReadFileBytes(settings).find("[game]\nlanguage=en\n"), std::string::npos);
  // No option this time: English can come only from the settings file, since the desktop asks for
  // Japanese.
  EXPECT_EQ(DifferingButTheCaret(Title({}, {"LANG=ja_JP.UTF-8"}, "MOSS REEF"), english), 0);
  Close();

  // The option's other spelling, with "=". It replaces the remembered English, and the start after
  // it stays Japanese on an English desktop.
  Title({"--language=ja"}, {"LANG=en_US.UTF-8"}, test_support::kGameTitle);
  Close();
  Title({}, {"LANG=en_US.UTF-8"}, test_support::kGameTitle);
  Close();
  EXPECT_NE(test_support::ReadFileBytes(settings).find("language=ja"), std::string::npos);
}

TEST_F(LanguageEndToEndTest, ALanguageItDoesNotSpeakIsRefusedWithTheKnownOnes) {
  // The order of the redirections matters: stderr is first sent to the pipe, then stdout is thrown
  // away. The other way round both would be lost. The echo runs after that with its own stdout, so
  // the exit status arrives as the last line.
  const std::string command = "LANG=C.UTF-8 XDG_CONFIG_HOME='" + x->ConfigFolder().string() +
                              "' '" + (dir.path() / "moss_reef").string() +
                              "' --language de 2>&1 >/dev/null; echo \"exit $?\"";
  std::FILE* run = popen(command.c_str(), "r");
  ASSERT_NE(run, nullptr);
  std::string output;
  char block[256];
  while (std::fgets(block, sizeof block, run)) output += block;
  pclose(run);
  EXPECT_EQ(output, "moss_reef: --language takes one of ja, en, not \"de\"\nexit 2\n");
  EXPECT_FALSE(fs::exists(x->ConfigFolder() / "moss_reef")) << "nothing written down";
}

}  // namespace
