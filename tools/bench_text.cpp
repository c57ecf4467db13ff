#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ui/sdl/ttf_text_renderer.h"
#include "ui/text_layout.h"

namespace {

constexpr const char* kLabel =
    "洞窟の奥で青い苔が光っている。\r\n"
    "石を三つ集めると扉が開くらしい。\r\n"
    "ＨＰ 120／120　ｺｲﾝ 35枚";

// One paint of a three-line label once its glyphs are cached, as on every redraw of a form.
void BM_DrawThreeLineLabel(benchmark::State& state) {
  ui::TtfTextRenderer renderer;
  const ui::TFont font{"ＭＳ Ｐゴシック", 16, false, false, ui::clWhite};
  ui::Bitmap target(640, 480);
  const ui::Rect clip{0, 0, target.width, target.height};
  const int line_height = renderer.LineHeight(font);
  for (auto _ : state) {
    int y = 8;
    for (const std::string& line : ui::LayoutLines(renderer, font, kLabel, 300, true)) {
      renderer.DrawText(font, line, target, 8, y, clip, 1);
      y += line_height;
    }
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_DrawThreeLineLabel);

// The first paint: a fresh renderer loads fontconfig, opens the bold font and renders each glyph.
void BM_DrawThreeLineLabelCold(benchmark::State& state) {
  const ui::TFont font{"ＭＳ Ｐゴシック", 16, true, false, ui::clWhite};
  ui::Bitmap target(640, 480);
  const ui::Rect clip{0, 0, target.width, target.height};
  for (auto _ : state) {
    ui::TtfTextRenderer renderer;
    int y = 8;
    for (const std::string& line : ui::LayoutLines(renderer, font, kLabel, 300, true)) {
      renderer.DrawText(font, line, target, 8, y, clip, 1);
      y += renderer.LineHeight(font);
    }
    benchmark::DoNotOptimize(target.pixels.data());
  }
}
BENCHMARK(BM_DrawThreeLineLabelCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
