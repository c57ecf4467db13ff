#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/play_test.h"

namespace test_support {

// The game after START for the stone boxes: ITEM usable, the cash-in pictures loaded, the
// empty scene shown, and the sounds and scene colours noted as they come.
class StonesTest : public PlayTest {
 protected:
  StonesTest();

  // What a battle start leaves, against an enemy of the given hit points.
  void EnterBattle(std::int32_t e_hp, std::int32_t e_maxhp);
  // The sounds played since the last call.
  std::vector<std::string> NewSounds();
  // The colour of the scene's centre at every repaint since the last call.
  std::vector<ui::TColor> NewSceneColours();

 private:
  std::size_t heard_ = 0;
  std::vector<ui::TColor> scene_;
};

}  // namespace test_support
