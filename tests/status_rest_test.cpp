#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/random.h"
#include "state/save_file.h"
#include "tests/support/stones_test.h"

namespace {

// A game after START whose status refresh either rests as the game's does or, as the measure of
// what the player must see, ticks every 50 ms for ever.
struct Game : test_support::StonesTest {
  using StonesTest::f;
  using StonesTest::g;
  using StonesTest::h;
  using StonesTest::Script;

  explicit Game(bool rests) {
    g.lv = 1;
    g.hp = 500;  // above the gauge's design maximum, so that the second refresh shows more
    if (!rests) f.Timer1.MayRest = nullptr;
    f.Timer1.OnTimer = [this, refresh = f.Timer1.OnTimer] {
      ++ticks;
      refresh();
    };
    f.Timer1.SetEnabled(true);
  }
  void TestBody() override {}

  // What the player met: every frame with its time and place, every sound, every box.
  std::vector<std::pair<std::int64_t, std::vector<ui::Rect>>> Frames() const {
    std::vector<std::pair<std::int64_t, std::vector<ui::Rect>>> frames;
    for (const auto& present : h.backend.presents) frames.emplace_back(present.time, present.rects);
    return frames;
  }
  std::vector<std::pair<std::int64_t, std::string>> Boxes() const {
    std::vector<std::pair<std::int64_t, std::string>> boxes;
    for (const auto& box : h.boxes) boxes.emplace_back(box.time, box.text);
    return boxes;
  }
  void ExpectSameAs(const Game& unresting) const {
    EXPECT_EQ(Frames(), unresting.Frames());
    EXPECT_EQ(h.audio->Sounds(), unresting.h.audio->Sounds());
    EXPECT_EQ(Boxes(), unresting.Boxes());
    EXPECT_EQ(game::SaveFileText(g), game::SaveFileText(unresting.g));
  }

  int ticks = 0;
};

TEST(StatusRestTest, AnIdleGameMakesNoTimerCallbacksInAMinute) {
  Game game(true);
  game.h.RunFor(120);
  EXPECT_EQ(game.ticks, 2) << "the second refresh settles the gauges";
  const int waits = game.h.backend.waits;
  game.h.RunFor(60000);
  EXPECT_EQ(game.ticks, 2);
  EXPECT_EQ(game.h.backend.waits - waits, 1) << "one wait for the whole minute";
}

TEST(StatusRestTest, AClickAfterALongRestIsShownOnTheTickOfATimerThatNeverRested) {
  Game rested(true), unresting(false);
  for (Game* game : {&rested, &unresting}) {
    game->h.RunFor(60013);
    // The debug row's LV+1 leaves the new level to the refresh.
    game->f.SetOuterHeight(458);
    game->h.Click(game->f.Button3);
    game->h.RunFor(1000);
  }
  ASSERT_EQ(rested.g.lv, 2);
  rested.ExpectSameAs(unresting);
  const auto frames = rested.Frames();
  ASSERT_FALSE(frames.empty());
  const ui::Rect status = rested.f.state_l->FormRect();
  EXPECT_EQ(frames.back().second.front(), status) << "the last frame is the refresh";
  EXPECT_EQ(frames.back().first, 60050) << "the refresh keeps the phase the timer started with";
  EXPECT_LT(rested.ticks * 20, unresting.ticks);
}

// Every command and stone at random, with pauses of every length between the presses: handlers
// with their pauses, boxes, deaths and revivals all show exactly what a timer that never rests
// shows, at the same moments.
TEST(StatusRestTest, RandomPlayShowsWhatATimerThatNeverRestsShows) {
  Game rested(true), unresting(false);
  for (Game* game : {&rested, &unresting}) {
    auto& f = game->f;
    auto& g = game->g;
    game::SeededRandom game_random(3);
    game::SeededRandom player(4);
    game->h.random.FallBackTo(&game_random);
    game->h.answer_every_box = ui::ModalResult::Ok;
    g.hp = 15;
    for (int i = 1; i <= 8; ++i) g.stock[i] = 2;
    for (int i = 101; i <= 108; ++i) g.stock[i] = 2;
    const std::vector<ui::Control*> presses = {
        f.b0, f.b1, f.b2, f.b3, f.b4, f.b6, f.s0, f.s1, f.s3, f.s5, f.i1, f.i2, f.i6, f.Button6,
    };
    for (int press = 0; press < 120; ++press) {
      std::vector<ui::Control*> reachable;
      for (ui::Control* c : presses) {
        const ui::Rect r = c->FormRect();
        if (c->EnabledInTree() && f.HitTest({r.left + r.width / 2, r.top + r.height / 2}) == c)
          reachable.push_back(c);
      }
      game->h.Click(
          reachable[static_cast<std::size_t>(player.Random(static_cast<int>(reachable.size())))]);
      game->h.RunFor(player.Random(4) == 0 ? 2000 + player.Random(20000) : player.Random(120));
    }
  }
  rested.ExpectSameAs(unresting);
  EXPECT_GT(rested.h.backend.presents.size(), 500u) << "a run that showed a lot";
  EXPECT_LT(rested.ticks * 5, unresting.ticks);
}

}  // namespace
