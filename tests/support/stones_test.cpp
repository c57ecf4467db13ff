#include "tests/support/stones_test.h"

namespace test_support {

StonesTest::StonesTest() {
  f.b4->SetEnabled(true);
  f.b5->SetEnabled(true);
  f.cga->LoadFromFile(f.CgPath("s5.bmp"));
  f.cgb->LoadFromFile(f.CgPath("s5.bmp"));
  f.ShowScene("0.bmp");
  f.Repaint();
  auto note_message = h.backend.on_present;
  h.backend.on_present = [this, note_message](const auto& present) {
    note_message(present);
    scene_.push_back(ui::ToTColor(f.cg->Picture().at(100, 150)));
  };
}

void StonesTest::EnterBattle(std::int32_t e_hp, std::int32_t e_maxhp) {
  g.battle_f = true;
  g.e_name = "ＰＴウーLv1";
  g.e_hp = e_hp;
  g.e_maxhp = e_maxhp;
  g.e_lv = 1;
  if (g.hp < 1) g.hp = 50;
  if (g.lv < 1) g.lv = 1;
  if (g.combo < 1) g.combo = 1;
  f.EnableCommands();
  f.b0->SetVisible(false);
}

std::vector<std::string> StonesTest::NewSounds() {
  std::vector<std::string> all = h.SoundFiles();
  std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(heard_), all.end());
  heard_ = all.size();
  return fresh;
}

std::vector<ui::TColor> StonesTest::NewSceneColours() { return std::exchange(scene_, {}); }

}  // namespace test_support
