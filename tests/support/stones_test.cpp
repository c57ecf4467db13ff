/*
 * Readies the fixture once in its constructor, then gives tests sounds and centres in batches:
 * each read empties the record it returns.
 */
#include "tests/support/stones_test.h"

#include <utility>

namespace test_support {

StonesTest::StonesTest() {
  f.b4->SetEnabled(true);
  f.b5->SetEnabled(true);
  f.cga->LoadFromFile(f.CgPath("s5.bmp"));
  f.cgb->LoadFromFile(f.CgPath("s5.bmp"));
}

std::vector<std::string> StonesTest::NewSounds() {
  std::vector<std::string> sounds = h.SoundFiles();
  h.audio->Clear();
  return sounds;
}

std::vector<ui::Pixel> StonesTest::NewCentres() { return std::exchange(centres, {}); }

}  // namespace test_support
