/*
 * Drives the game's main form through a harness, from creation to closing, and checks what is
 * loaded, what the start button begins, how the hint's box and the timer run together and when the
 * game is saved. The fixture writes a save, names, pictures and sounds first, since FormCreate
 * reads from that folder; tests call it directly or through Start. Answers to boxes are arranged
 * before the click that opens them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "state/save_file.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "ui/sjis.h"

namespace {

using test_support::GameHarness;

// Each picture is one flat colour, so the single pixel read by Scene tells which of them is on
// show.
constexpr ui::TColor kTitle = 0x123456;
constexpr ui::TColor kEmptyScene = 0x00C000;

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    game::GameVars saved;
    saved.hi_name = "先代";
    saved.lv = 5;
    saved.hp = 80;
    // A successful start raises this by one, so an 8 in later checks means loaded and raised.
    saved.travel = 7;
    saved.stage = 2;
    game::WriteSaveFile(saved, h.dir.path() / "dat" / "my.dat");
    // The names are stored in code page 932 with CRLF line ends; the form must give them back as
    // UTF-8 without the line end.
    std::ofstream(h.dir.path() / "dat" / "name.dat", std::ios::binary)
        << ui::Utf8ToCp932("ウサ\r\n");
    h.AddPicture("title.bmp", kTitle);
    h.AddPicture("0.bmp", kEmptyScene);
    h.AddPicture("s5.bmp", 0xFFFFFF, 114, 103);
    h.AddSound("1.wav", 100);
    h.AddSound("song.wav", 2000);
  }

  // The name is set after FormCreate and before the click, because the button's handler judges it.
  void Start(const std::string& name) {
    f.FormCreate();
    f.Show();
    f.name_l->SetCaption(name);
    h.Click(f.Button5);
  }

  ui::Pixel Scene() { return f.cg->Picture().at(10, 10); }

  // Must stay ahead of f and g, which refer into it: members are initialised in the order they are
  // declared.
  GameHarness h;
  game::TForm1& f = *h.form;
  game::GameVars& g = h.vars;
};

TEST_F(ShellTest, CreationLoadsTheSaveAndShowsTheTitle) {
  f.FormCreate();
  EXPECT_EQ(g.wait, 300);
  EXPECT_EQ(g.travel, 8);
  EXPECT_EQ(g.hi_name, "先代");
  EXPECT_EQ(g.name_tbl[0], "ウサ");
  EXPECT_EQ(f.OuterHeight(), 410);
  EXPECT_EQ(Scene(), ui::ToPixel(kTitle));
  EXPECT_EQ(f.cga->BoundsRect(), (ui::Rect{24, 240, 114, 103}));
  // Zero would mean that no wave was opened, and equal values that both share one.
  EXPECT_NE(f.se_wave, 0u);
  EXPECT_NE(f.se_wave2, 0u);
  EXPECT_NE(f.se_wave, f.se_wave2);
  EXPECT_TRUE(h.audio->Sounds().empty()) << "the two waves are opened, not played";
}

TEST_F(ShellTest, ADamagedStartSkipsTheRestAndShowsTheWindowAsItIs) {
  struct Case {
    const char* missing;
    int wait;
    int travel;
  };
  // Each row takes away one file and shows how far the start got. Without my.dat nothing is set,
  // without name.dat the saved 7 is in but wait is not, and without a picture wait is 300 as well.
  // Raising travel to 8 comes after all of these.
  for (Case c : {Case{"dat/my.dat", 0, 0}, Case{"dat/name.dat", 0, 7}, Case{"cg/title.bmp", 300, 7},
                 Case{"cg/s5.bmp", 300, 7}}) {
    GameHarness broken;
    // Each case works on its own copy of the folder, so a removed file is missing in that case
    // alone.
    test_support::CopyFolderInto(h.dir.path(), broken.dir.path());
    std::filesystem::remove(broken.dir.path() / c.missing);
    broken.Answer(ui::ModalResult::Ok);
    // Guard turns the failure into the error box, for which the answer was arranged above.
    broken.app.Guard([&] { broken.form->FormCreate(); });
    SCOPED_TRACE(c.missing);
    ASSERT_EQ(broken.boxes.size(), 1u);
    EXPECT_EQ(broken.boxes[0].caption, "ころも");
    EXPECT_EQ(broken.boxes[0].kind, ui::MessageBoxForm::Kind::Error);
    EXPECT_EQ(broken.vars.wait, c.wait);
    EXPECT_EQ(broken.form->Height(), 431) << "the design size shows the debug row";
    EXPECT_EQ(broken.vars.travel, c.travel) << "not raised by a start that failed";
  }
}

TEST_F(ShellTest, StartWithAnEmptyNameDoesNothing) {
  Start("");
  EXPECT_TRUE(f.entry_box->Visible());
  EXPECT_FALSE(f.Timer1.Enabled());
  EXPECT_TRUE(h.audio->Sounds().empty());
}

TEST_F(ShellTest, StartBeginsTheGame) {
  // Two spaces count as a name: the text is not trimmed before it is tested for being empty.
  Start("  ");
  EXPECT_EQ(g.p_name, "  ");
  EXPECT_FALSE(f.entry_box->Visible());
  EXPECT_TRUE(f.Timer1.Enabled());
  EXPECT_TRUE(f.b4->Enabled());
  EXPECT_TRUE(f.b5->Enabled());
  EXPECT_FALSE(f.b1->Enabled());
  EXPECT_EQ(h.SoundFiles(), std::vector<std::string>{"1.wav"});
  EXPECT_EQ(Scene(), ui::ToPixel(kEmptyScene));
  EXPECT_EQ(f.moji_l->Caption(), "どうする？");
  EXPECT_EQ(f.OuterHeight(), 410);
  EXPECT_EQ(f.HitTest({100, 310}), f.b0) << "the explore button is uncovered";
  EXPECT_EQ(f.FocusedControl(), nullptr) << "the hidden name box lets go of the keyboard";
  EXPECT_FALSE(h.backend.text_input);
}

TEST_F(ShellTest, TheDebugNameShowsTheDebugRowAndPlaysTheSong) {
  Start("ﾎﾀﾙﾋﾞｰﾑ");
  EXPECT_EQ(f.OuterHeight(), 458);
  // 1.wav lasts 100 ms in the fixture, and the song is recorded at 100, so it waits for the first
  // sound to end.
  EXPECT_EQ(h.audio->Sounds(),
            (std::vector<test_support::RecordedSound>{{"1.wav", 0, 0}, {"song.wav", 0, 100}}));
}

TEST_F(ShellTest, ANameOneCharacterOffKeepsTheRowHidden) {
  Start("ﾎﾀﾙﾋﾞｰﾙ");
  EXPECT_EQ(f.OuterHeight(), 410);
}

TEST_F(ShellTest, AMissingEmptyScenePicturesStopsStartAfterTheGameHasBegun) {
  // This picture is needed only after the timer runs and the name box is hidden, so both have
  // happened by the time of the failure, while the greeting is never reached.
  std::filesystem::remove(h.dir.path() / "cg" / "0.bmp");
  h.Answer(ui::ModalResult::Ok);
  Start("ミネコ");
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_TRUE(f.Timer1.Enabled());
  EXPECT_FALSE(f.entry_box->Visible());
  EXPECT_NE(f.moji_l->Caption(), "どうする？");
}

TEST_F(ShellTest, HintPlaysAroundItsBoxAndTheRefreshGoesOnMeanwhile) {
  Start("ミネコ");
  // Far above the 999 to which the status refresh cuts it, so the drop shows that the timer ran.
  g.hp = 5000;
  h.Answer(ui::ModalResult::Ok, 200);
  h.Click(f.Button4);
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0].caption, "ころも");
  const std::string tail =
      "\r\r●【WHERE "
      "YOU】ボタンで探索し、敵と戦って世界を救おう！\r●死ぬと点数が0になってしまうよ!\r"
      "●死ぬとアイテムや召喚石はランダムで幾つか失うよ";
  EXPECT_EQ(h.boxes[0].text.substr(h.boxes[0].text.size() - tail.size()), tail);
  // One sound comes from the start and two from the hint, before and after its box; the last
  // begins at 200, when the box is answered.
  EXPECT_EQ(h.SoundFiles(), (std::vector<std::string>{"1.wav", "1.wav", "1.wav"}));
  EXPECT_EQ(h.audio->Sounds().back().start_ms, 200);
  EXPECT_EQ(g.hp, 999) << "the status refresh ran while the box was open";
}

TEST_F(ShellTest, EscapeAnswersTheHintsBoxWithOk) {
  Start("ミネコ");
  h.Leave(GameHarness::Unanswered::Escape, 200);
  h.Click(f.Button4);
  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_TRUE(h.boxes[0].close_button) << "only a question goes without";
  EXPECT_TRUE(h.boxes[0].above_the_game);
  EXPECT_EQ(h.SoundFiles().size(), 3u) << "the hint ran to its end";
  EXPECT_EQ(h.audio->Sounds().back().start_ms, 200);
  EXPECT_EQ(h.app.ActiveBox(), nullptr);
}

TEST_F(ShellTest, AClosingRequestDuringTheHintWaitsForTheBoxAndThenSaves) {
  Start("ミネコ");
  h.Answer(ui::ModalResult::Ok, 500);
  // Falls at 100, well before the answer at 500, so the request meets an open box.
  h.QueueClose(h.Now() + 100);
  h.Click(f.Button4);
  EXPECT_EQ(h.SoundFiles().size(), 3u) << "the hint ran to its end before the window closed";
  EXPECT_TRUE(f.Closed());
  game::GameVars saved;
  game::ReadSaveFile(saved, h.dir.path() / "dat" / "my.dat");
  // The file held 7 until now, so an 8 proves that closing wrote it.
  EXPECT_EQ(saved.travel, 8);
}

TEST_F(ShellTest, ASignalDuringTheHintLetsTheBoxGiveWayTheHandlerEndAndThenSaves) {
  Start("ミネコ");
  h.Answer(ui::ModalResult::Ok, 60000);
  // The second argument makes the close a forced one, which does not wait for the box's answer.
  h.QueueClose(h.Now() + 100, true);
  h.Click(f.Button4);
  EXPECT_LT(h.Now(), 1000) << "the box gave way without its answer";
  EXPECT_EQ(h.SoundFiles().size(), 3u) << "the hint ran to its end before the window closed";
  EXPECT_TRUE(f.Closed());
  EXPECT_FALSE(f.ClosedAfterFailure());
  game::GameVars saved;
  game::ReadSaveFile(saved, h.dir.path() / "dat" / "my.dat");
  EXPECT_EQ(saved.travel, 8);

  // No answer is arranged for this question, so the No comes from the application itself.
  EXPECT_EQ(h.app.MessageDlgYesNo("まだ？"), ui::ModalResult::No)
      << "once the game must end, a question declines";
}

TEST_F(ShellTest, AnIdleWindowPresentsNoFrame) {
  Start("ミネコ");
  // Lets the drawing caused by the start finish before counting; the timer goes on running
  // afterwards.
  h.RunFor(200);
  std::size_t presents = h.backend.presents.size();
  h.RunFor(2000);
  EXPECT_EQ(h.backend.presents.size(), presents);
}

TEST_F(ShellTest, ClosingSavesAndAFailedSaveKeepsTheWindowOpen) {
  f.FormCreate();
  std::filesystem::path save = h.dir.path() / "dat" / "my.dat";
  std::filesystem::remove(save);
  std::filesystem::create_directory(save);  // a folder in the way: the save must fail
  h.Answer(ui::ModalResult::Ok);
  // The error from the failed save has to leave Close for Guard to show it in a box.
  h.app.Guard([&] { f.Close(); });
  EXPECT_FALSE(f.Closed());
  ASSERT_EQ(h.boxes.size(), 1u);

  std::filesystem::remove(save);
  // The same form is closed again, so the failed attempt must leave it able to save and close.
  f.Close();
  EXPECT_TRUE(f.Closed());
  game::GameVars reloaded;
  game::ReadSaveFile(reloaded, save);
  EXPECT_EQ(reloaded.travel, 8);
  EXPECT_EQ(reloaded.hi_name, "先代");
  EXPECT_EQ(reloaded.lv, 5);
}

}  // namespace
