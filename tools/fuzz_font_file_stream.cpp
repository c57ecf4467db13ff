// libFuzzer target: the font file stream reads and seeks as SDL's own file stream does, on any
// file and any walk through it. The file lives in memory; both streams open it by its path.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/memory_file.h"
#include "ui/sdl/font_file_stream.h"

namespace {

// Reads up to three of the stream's blocks at once, so that whole-table reads come in too.
constexpr std::size_t kLargestItem = 8;
constexpr std::size_t kMostItems = 3 * 4096;
constexpr int kMostSteps = 32;

void Expect(bool same) {
  if (!same) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const int steps = input.ConsumeIntegralInRange(0, kMostSteps);
  struct Step {
    bool seek;
    int whence;
    Sint64 offset;
    std::size_t item_size;
    std::size_t items;
  };
  std::vector<Step> walk;
  for (int i = 0; i < steps; ++i) {
    Step step{};
    step.seek = input.ConsumeBool();
    step.whence = input.PickValueInArray({RW_SEEK_SET, RW_SEEK_CUR, RW_SEEK_END});
    step.offset = input.ConsumeIntegralInRange<Sint64>(-4 * 4096, 40 * 4096);
    step.item_size = input.ConsumeIntegralInRange<std::size_t>(1, kLargestItem);
    step.items = input.ConsumeIntegralInRange<std::size_t>(0, kMostItems);
    walk.push_back(step);
  }
  static const tools::MemoryFile file("fuzz_font_file_stream");
  const std::vector<std::uint8_t> bytes = input.ConsumeRemainingBytes<std::uint8_t>();
  file.Fill(bytes.data(), bytes.size());

  SDL_RWops* ours = ui::OpenFontFileStream(file.path());
  SDL_RWops* sdls = SDL_RWFromFile(file.path().c_str(), "rb");
  if (ours == nullptr || sdls == nullptr) std::abort();
  Expect(SDL_RWsize(ours) == SDL_RWsize(sdls));
  static std::vector<char> got(kLargestItem * kMostItems), wanted(kLargestItem * kMostItems);
  for (const Step& step : walk) {
    if (step.seek) {
      Expect(SDL_RWseek(ours, step.offset, step.whence) ==
             SDL_RWseek(sdls, step.offset, step.whence));
    } else {
      const std::size_t items = SDL_RWread(ours, got.data(), step.item_size, step.items);
      Expect(items == SDL_RWread(sdls, wanted.data(), step.item_size, step.items));
      Expect(std::memcmp(got.data(), wanted.data(), items * step.item_size) == 0);
    }
    Expect(SDL_RWtell(ours) == SDL_RWtell(sdls));
  }
  SDL_RWclose(ours);
  SDL_RWclose(sdls);
  return 0;
}
