#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_harness.h"

namespace test_support {

// The colour of a play picture's every pixel, one of its own for each file.
ui::TColor PictureColor(const std::string& picture);

// The game after START: every picture in a colour of its own, every sound 100 ms long, the
// step delay at 300 ms, and each message that a repaint showed noted with its time.
class PlayTest : public ::testing::Test {
 protected:
  PlayTest();
  ~PlayTest() override;

  // Draws handed out in order, each checked for its n.
  void Script(std::initializer_list<std::pair<std::int32_t, std::int32_t>> draws);
  // The picture file the scene shows, "" when none of them (e.g. a red fill).
  std::string Scene() const;
  // The messages the repaints showed, each once, in order.
  std::vector<std::string> Shown() const;
  // When a repaint last showed the message.
  std::int64_t ShownAt(const std::string& message) const;

  GameHarness h;
  game::TForm1& f = *h.form;
  game::GameVars& g = h.vars;
  std::vector<std::pair<std::int64_t, std::string>> shown;
  // The centre of the scene at every repaint.
  std::vector<ui::Pixel> centres;
  int Frames(ui::TColor color) const;
  // A battle against a PT enemy of level e_lv with e_hp hit points, the commands enabled.
  void InBattle(std::int32_t e_lv, std::int32_t e_hp);
};

}  // namespace test_support
