#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "tests/support/play_test.h"

namespace {

using test_support::PlayTest;

// Pearson's statistic of the counts against the chances, and its bound at p = 0.001 by degrees
// of freedom: a right table fails it once in a thousand seeds, a wrong one at once.
double ChiSquare(const std::vector<int>& observed, const std::vector<double>& weights) {
  const double total = std::accumulate(observed.begin(), observed.end(), 0.0);
  const double weight = std::accumulate(weights.begin(), weights.end(), 0.0);
  double chi = 0;
  for (std::size_t i = 0; i < observed.size(); ++i) {
    const double expected = total * weights[i] / weight;
    chi += (observed[i] - expected) * (observed[i] - expected) / expected;
  }
  return chi;
}

double Bound(std::size_t categories) {
  constexpr std::array<double, 9> kBounds{10.83, 13.82, 16.27, 18.47, 20.52,
                                          22.46, 24.32, 26.12, 27.88};
  return kBounds.at(categories - 2);
}

bool StartsWith(const std::string& text, const std::string& start) {
  return text.rfind(start, 0) == 0;
}

class BalanceTest : public PlayTest {};

// Presses with the game's own random source on the virtual clock; the player is kept strong and
// at level 1 so that every battle ends in a blow or two.
TEST_F(BalanceTest, ExploringAndTheEnemiesFollowTheirChances) {
  // The scene is not looked at here, and painting its flashes would be most of the run.
  f.cg->SetVisible(false);
  game::SeededRandom seeded(20261219);
  h.random.FallBackTo(&seeded);
  h.answer_every_box = ui::ModalResult::Ok;
  constexpr int kPresses = 600;
  const std::vector<std::string> kEvents{"【緋石】を発見した!!",
                                         "【羽石】を発見した!!",
                                         "【月石】を発見した!!",
                                         "なにも発見できず。",
                                         "海の【召喚石】を発見した!!",
                                         "月の【召喚石】を発見した!!",
                                         "太陽の【召喚石】を発見した!!",
                                         "回復のマーチ",
                                         "島の妖精たち",
                                         "なんと【天石】を発見した!!"};
  std::vector<int> first_draw(2), events(kEvents.size()), kinds(4), ambush(2);
  int battles_since_boss = 0, battles = 0;
  bool first_boss = true;
  for (int press = 0; press < kPresses; ++press) {
    g.hp = 50;
    g.lv = 1;
    g.exp = 0;
    g.str = 99;
    g.stage = 1;
    shown.clear();
    h.Click(f.b0);
    if (!g.battle_f) {
      ++first_draw[1];
      const std::string& message = f.moji_l->Caption();
      std::size_t event = 0;
      while (event < kEvents.size() && !StartsWith(message, kEvents[event])) ++event;
      ASSERT_LT(event, kEvents.size()) << message;
      ++events[event];
      continue;
    }
    ++first_draw[0];
    ++battles;
    ++battles_since_boss;
    if (g.boss_cnt == -1) {
      EXPECT_EQ(battles_since_boss, first_boss ? 10 : 11) << "battle " << battles;
      first_boss = false;
      battles_since_boss = 0;
    } else {
      const bool normal = StartsWith(g.e_name, "ＰＴ") || StartsWith(g.e_name, "ＷＨ");
      ++kinds[g.ex_f == 1                        ? 0
              : StartsWith(g.e_name, "よわっこ") ? 1
              : StartsWith(g.e_name, "ＰＴ")     ? 2
                                                 : 3];
      if (normal) {
        bool ambushed = false;
        for (const auto& entry : shown)
          ambushed |= entry.second.find("先手をとられた！") != std::string::npos;
        ++ambush[ambushed ? 0 : 1];
      }
    }
    for (int blow = 0; g.battle_f && f.b1->Enabled(); ++blow) {
      ASSERT_LT(blow, 50) << "a battle that does not end";
      h.Click(f.b1);
    }
  }

  // The first draw: a battle 7 in 8 times, and 14 in 15 of v 27.
  EXPECT_LT(ChiSquare(first_draw, {211, 29}), Bound(first_draw.size()));
  // The events by their weight in fifteenths of a value; the rare ones share bins, so that each
  // bin expects enough finds for the statistic to hold.
  const std::vector<int> bins{events[0],
                              events[1],
                              events[7],
                              events[3],
                              events[4],
                              events[5] + events[6],
                              events[2] + events[8] + events[9]};
  EXPECT_LT(ChiSquare(bins, {150, 60, 75, 30, 30, 30, 31}), Bound(bins.size()));
  EXPECT_LT(ChiSquare(kinds, {20, 58, 261, 261}), Bound(kinds.size()));
  EXPECT_LT(ChiSquare(ambush, {1, 9}), Bound(ambush.size()));
  EXPECT_GT(battles, 50) << "too few battles to see a boss";
}

}  // namespace
