/*
 * Drives the form's small shared helpers for sounds, pauses, marks, flashes, scenes, messages,
 * commands and score through a GameHarness that records presents, sleeps and sounds against its
 * own clock. The fixture shows the form first, so one present is already recorded when a test body
 * starts. Tests that follow single repaints hook on_present, because afterwards just the final
 * state is left to read. The last test needs no form and checks the stone counter alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "state/saturate.h"
#include "tests/support/game_harness.h"
#include "ui/errors.h"

namespace {

using test_support::GameHarness;
using test_support::RecordedSound;

class IdiomsTest : public ::testing::Test {
 protected:
  IdiomsTest() {
    // One Pause step in milliseconds, so Pause(2) sleeps 2 × 300 = 600.
    h.vars.wait = 300;
    h.form->Show();
  }
  GameHarness h;
  game::TForm1& f = *h.form;
};

TEST_F(IdiomsTest, SoundsQueueBehindEachOtherAndAMissingFileIsSilent) {
  h.AddSound("1.wav", 200);
  h.AddSound("song.wav", 1000);
  f.PlaySe("1.wav");
  f.PlaySe("song.wav");
  wavemix::WaveHandle last = f.se_wave;
  f.PlaySe("missing.wav");

  // The last number is the start time: song.wav waits for the 200 ms of 1.wav although the clock
  // still stands at 0.
  EXPECT_EQ(h.audio->Sounds(), (std::vector<RecordedSound>{{"1.wav", 0, 0}, {"song.wav", 0, 200}}));
  EXPECT_EQ(f.se_wave, last);
}

TEST_F(IdiomsTest, PauseRepaintsThenSleepsItsSteps) {
  f.SetMessage("x");
  f.Pause(2);
  ASSERT_EQ(h.backend.presents.size(), 2u);  // the first show, then the pause's repaint
  EXPECT_EQ(h.backend.presents.back().time, 0);
  ASSERT_EQ(h.backend.sleeps.size(), 1u);
  EXPECT_EQ(h.backend.sleeps[0].ms, 600);
  EXPECT_EQ(h.Now(), 600);

  // With no wait the sleep is still asked for, at 0 ms, and the clock stays at 600.
  h.vars.wait = 0;
  f.Pause(3);
  EXPECT_EQ(h.backend.sleeps.back().ms, 0);
  EXPECT_EQ(h.Now(), 600);
}

TEST_F(IdiomsTest, AppendMarksShowsEachMarkAtItsOwnRepaint) {
  f.SetMessage("敵の攻撃");
  f.Repaint();
  std::vector<std::pair<std::int64_t, std::string>> shown;
  h.backend.on_present = [&](const auto& present) {
    shown.emplace_back(present.time, f.moji_l->Caption());
  };
  f.AppendMarks("＞", 17);

  // 17 marks × 25 ms. The first mark is shown at 25 and not at 0, so its wait comes before its
  // repaint.
  EXPECT_EQ(h.Now(), 425);
  ASSERT_EQ(shown.size(), 17u);
  std::string expected = "敵の攻撃";
  for (int i = 0; i < 17; ++i) {
    expected += "＞";
    EXPECT_EQ(shown[i], std::make_pair(std::int64_t{25} * (i + 1), expected));
  }
}

TEST_F(IdiomsTest, FlashEndsWithTheSceneRestoredAndTheBrushInItsColour) {
  h.AddPicture("scene.bmp", 0x00FF00);
  f.ShowScene("scene.bmp");
  f.Repaint();
  std::size_t before = h.backend.presents.size();
  std::vector<ui::Pixel> centre;
  h.backend.on_present = [&](const auto&) { centre.push_back(f.cg->Picture().at(100, 150)); };
  f.Flash(ui::clRed, 16);

  // 16 passes of two presents, the fill and then the scene again.
  EXPECT_EQ(h.backend.presents.size() - before, 32u);
  EXPECT_EQ(h.Now(), 0) << "a flash has no sleep";
  ASSERT_EQ(centre.size(), 32u);
  EXPECT_EQ(centre[0], ui::ToPixel(ui::clRed));
  EXPECT_EQ(centre[1], ui::ToPixel(0x00FF00));
  EXPECT_EQ(f.cg->Canvas().BrushColor, ui::clRed);
  EXPECT_EQ(f.cg->Picture().at(0, 0), ui::ToPixel(0x00FF00));
}

TEST_F(IdiomsTest, TheFlashFillHasAOnePixelBlackOutline) {
  f.cg->Canvas().BrushColor = ui::clRed;
  f.cg->Canvas().Rectangle(0, 0, 200, 300);
  const ui::Bitmap& scene = f.cg->Picture();
  EXPECT_EQ(scene.at(0, 0), ui::ToPixel(ui::clBlack));
  EXPECT_EQ(scene.at(199, 299), ui::ToPixel(ui::clBlack));
  EXPECT_EQ(scene.at(1, 1), ui::ToPixel(ui::clRed));
}

TEST_F(IdiomsTest, ShowSceneDoublesThePictureAndAMissingOneKeepsTheScene) {
  h.vars.wait = 300;
  test_support::WriteBmp(h.dir.path() / "cg" / "two.bmp", 100, 150,
                         [](int x, int) { return x == 0 ? ui::clRed : ui::clWhite; });
  f.ShowScene("two.bmp");
  const ui::Bitmap& scene = f.cg->Picture();
  // The 100 × 150 picture fills 200 × 300, so its red column 0 covers x = 0 and 1, and x = 2 is
  // already the white column 1.
  EXPECT_EQ(scene.at(0, 0), ui::ToPixel(ui::clRed));
  EXPECT_EQ(scene.at(1, 299), ui::ToPixel(ui::clRed));
  EXPECT_EQ(scene.at(2, 0), ui::ToPixel(ui::clWhite));

  EXPECT_THROW(f.ShowScene("none.bmp"), ui::FileOpenError);
  EXPECT_EQ(f.cg->Picture().at(0, 0), ui::ToPixel(ui::clRed));
}

TEST_F(IdiomsTest, TheThreeWaysOfWritingTheMessage) {
  f.SetMessage("どうする？");
  f.AddLine("敵が現れた");
  f.Append("！");
  EXPECT_EQ(f.moji_l->Caption(), "どうする？\r敵が現れた！");
}

TEST_F(IdiomsTest, CommandsSwitchForAndAfterABattle) {
  // Hidden beforehand, so EnableCommands has to leave it hidden and DisableCommands has to bring
  // it back.
  f.b0->SetVisible(false);
  f.EnableCommands();
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_TRUE(b->Enabled()) << b->Name();
  EXPECT_FALSE(f.b0->Visible());
  f.DisableCommands();
  for (auto* b : {f.b1, f.b2, f.b3, f.b6}) EXPECT_FALSE(b->Enabled()) << b->Name();
  EXPECT_TRUE(f.b0->Visible());
  EXPECT_FALSE(f.b4->Enabled()) << "ITEM is not touched";
}

TEST_F(IdiomsTest, AddScoreMultipliesByComboAndSaturates) {
  struct Case {
    std::int32_t score, combo, points, expected;
  };
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  // 10 + 5 × 3 = 25 and 10 - 20 × 2 = -30, while a combo of 0 adds nothing. The last two rows
  // start one point from a limit and move by 999000, so they must stop at the limit.
  for (Case c : {Case{10, 0, 500, 10}, Case{10, 3, 5, 25}, Case{10, 2, -20, -30},
                 Case{kMax - 1, 999, 1000, kMax}, Case{kMin + 1, 999, -1000, kMin}}) {
    h.vars.score = c.score;
    h.vars.combo = c.combo;
    f.AddScore(c.points);
    EXPECT_EQ(h.vars.score, c.expected) << c.score << " + " << c.points << " x " << c.combo;
  }
}

TEST(StoneCountTest, ACountStaysAt255) {
  std::uint8_t count = 254;
  game::AddStone(count);
  EXPECT_EQ(count, 255);
  // A plain increment of the 8-bit count would wrap from 255 to 0 and lose the stones.
  game::AddStone(count);
  EXPECT_EQ(count, 255);
}

}  // namespace
