#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/stone_buttons.h"
#include "state/random.h"
#include "tests/support/stones_test.h"

namespace {

using game::TForm1;

// Random presses on the game's own random source keep every count a byte that never wraps, the
// boxes to the stones held, and the battle commands to the battle.
class StonesRandomPlayTest : public test_support::StonesTest {
 protected:
  void ExpectBoxShowsOnlyHeld(const ui::Control* box,
                              const std::array<game::StoneButton, 8>& stones,
                              const ui::TImage* cash_in) {
    if (!box->Visible()) return;
    bool full_set = true;
    for (const game::StoneButton& s : stones) {
      const bool held = g.stock[s.index] != 0;
      EXPECT_TRUE(held || !(f.*s.button)->Visible()) << s.control << " shown without a stone";
      full_set = full_set && held;
    }
    EXPECT_TRUE(full_set || !cash_in->Visible()) << cash_in->Name() << " without a full set";
  }
};

TEST_F(StonesRandomPlayTest, EveryCommandAndStoneChosenAtRandom) {
  game::SeededRandom game_random(6);
  game::SeededRandom player(5);
  h.random.FallBackTo(&game_random);
  h.answer_every_box = ui::ModalResult::Ok;  // Enter: OK, or Yes to the pumpkin's question
  g.lv = 1;
  g.hp = 15;
  for (int i = 1; i <= 8; ++i) g.stock[i] = 4;
  for (int i = 101; i <= 108; ++i) g.stock[i] = 4;
  g.stock[101] = 255;
  f.Timer1.SetEnabled(true);

  // The battle commands, explore and the two boxes; HINT and PASS touch neither.
  const std::vector<ui::Control*> presses = {
      f.b0, f.b1, f.b2,  f.b3, f.b4, f.b6, f.s0, f.s1, f.s2, f.s3, f.s4, f.s5,      f.s6,
      f.s7, f.s8, f.cga, f.i1, f.i2, f.i3, f.i4, f.i5, f.i6, f.i7, f.i8, f.Button6, f.cgb,
  };
  const std::string revival = "伝説勇者グージーグージーが現れ、黄泉より復活させてくれた!!";
  bool revived = false;
  struct {
    int battles = 0, summons = 0, items = 0, cash_ins = 0, revivals = 0, deaths = 0;
  } seen;
  for (int press = 0; press < 300; ++press) {
    // What the mouse can reach: shown, enabled and not under an open box.
    std::vector<ui::Control*> reachable;
    for (ui::Control* c : presses) {
      const ui::Rect r = c->FormRect();
      if (c->EnabledInTree() && f.HitTest({r.left + r.width / 2, r.top + r.height / 2}) == c)
        reachable.push_back(c);
    }
    ui::Control* pressed =
        reachable[static_cast<std::size_t>(player.Random(static_cast<int>(reachable.size())))];
    SCOPED_TRACE("press " + std::to_string(press) + ": " + pressed->Name());
    const std::array<std::uint8_t, 513> before = g.stock;
    const bool was_battle = g.battle_f;
    shown.clear();
    // A cash-in is mostly declined, so that the stones last for the summons and the items.
    if (pressed == f.cga || pressed == f.cgb)
      h.Answer(player.Random(4) == 0 ? ui::ModalResult::Yes : ui::ModalResult::No);
    h.Click(pressed);
    h.RunFor(60);  // and the status refresh after it

    for (std::size_t i = 0; i < before.size(); ++i) {
      const int step = g.stock[i] - before[i];
      EXPECT_TRUE(step == 0 || step == 1 || step == -1 || g.stock[i] == 0)
          << "stock[" << i << "] went from " << int{before[i]} << " to " << int{g.stock[i]};
    }
    ExpectBoxShowsOnlyHeld(f.S_box, game::kSummonStones, f.cga);
    ExpectBoxShowsOnlyHeld(f.i_box, game::kItemStones, f.cgb);

    const std::vector<std::string> messages = Shown();
    if (std::find(messages.begin(), messages.end(), revival) != messages.end()) {
      revived = true;
      ++seen.revivals;
    }
    if (std::find(messages.begin(), messages.end(), "死亡!!") != messages.end()) ++seen.deaths;
    if (g.battle_f) revived = false;
    const bool commands = f.b1->Enabled();
    for (const ui::Control* b : {f.b2, f.b3, f.b6}) EXPECT_EQ(b->Enabled(), commands) << b->Name();
    EXPECT_EQ(f.b0->Visible(), !g.battle_f);
    EXPECT_TRUE(commands || !g.battle_f) << "a battle without its commands";
    EXPECT_TRUE(!commands || g.battle_f || revived) << "commands left on after a battle";

    seen.battles += !was_battle && g.battle_f;
    const std::string name = pressed->Name();
    seen.summons += name.size() == 2 && name[0] == 's' && name[1] != '0';
    seen.items += name.size() == 2 && name[0] == 'i';
    seen.cash_ins += name == "cga" || name == "cgb";
  }
  // The run reached what it is meant to cover.
  EXPECT_GE(seen.battles, 3) << "battles";
  EXPECT_GE(seen.summons, 3) << "summons";
  EXPECT_GE(seen.items, 3) << "items";
  EXPECT_GE(seen.cash_ins, 1) << "cash-ins";
  RecordProperty("battles", seen.battles);
  RecordProperty("summons", seen.summons);
  RecordProperty("items", seen.items);
  RecordProperty("cash_ins", seen.cash_ins);
  RecordProperty("revivals", seen.revivals);
  RecordProperty("deaths", seen.deaths);
}

}  // namespace
