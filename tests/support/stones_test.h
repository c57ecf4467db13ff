#pragma once

#include <string>
#include <vector>

#include "tests/support/play_test.h"

namespace test_support {

// The play fixture with ITEM usable, as START leaves it, and the cash-in pictures loaded.
class StonesTest : public PlayTest {
 protected:
  StonesTest();

  // The sounds played since the last call.
  std::vector<std::string> NewSounds();
  // The scene's centre at every repaint since the last call.
  std::vector<ui::Pixel> NewCentres();
};

}  // namespace test_support
