/*
 * Times three kinds of repaint of the real form: a changed message, a flash, and a status refresh
 * by the timer. Each benchmark builds its own Game before the loop, so start-up is not timed.
 */
#include <benchmark/benchmark.h>

#include "tests/support/game_harness.h"
#include "ui/sdl/ttf_text_renderer.h"

namespace {

// The real form on the test backend, drawing text with the real fonts into its frame buffer.
struct Game {
  Game() : harness(&text) {
    harness.vars.wait = 0;
    harness.form->Show();
  }
  // Has to stay above harness, whose constructor takes its address.
  ui::TtfTextRenderer text;
  test_support::GameHarness harness;
  game::TForm1& form = *harness.form;
};

void BM_MessageRepaint(benchmark::State& state) {
  Game game;
  int i = 0;
  for (auto _ : state) {
    // Alternating texts make each message differ from the one before.
    game.form.SetMessage(i++ % 2 ? "敵の攻撃！＞＞＞＞＞" : "どうする？\rＰＴウーLv1が現れた！");
    game.form.Repaint();
  }
}
BENCHMARK(BM_MessageRepaint);

void BM_FlashFrame(benchmark::State& state) {
  Game game;
  for (auto _ : state) game.form.Flash(ui::clRed, 1);
}
BENCHMARK(BM_FlashFrame);

void BM_IdleStatusRefresh(benchmark::State& state) {
  Game game;
  game.form.ShowStatus();
  game.form.ShowStatus();
  game.form.Repaint();
  for (auto _ : state) {
    game.form.Timer1Timer();
    game.form.Repaint();
  }
}
BENCHMARK(BM_IdleStatusRefresh);

}  // namespace

BENCHMARK_MAIN();
