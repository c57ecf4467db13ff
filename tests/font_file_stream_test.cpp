#include "ui/sdl/font_file_stream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/fixture_files.h"

namespace {

struct CloseRw {
  void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

// Every byte differs from its neighbours, so a read from the wrong place shows.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return bytes;
}

TEST(FontFileStreamTest, ReadsWhatTheFileHoldsWhereverFreeTypeJumps) {
  test_support::TempDir dir;
  const auto path = dir.path() / "face.ttf";
  const std::string bytes = Pattern(100'000);
  std::ofstream(path, std::ios::binary) << bytes;
  std::unique_ptr<SDL_RWops, CloseRw> rw(ui::OpenFontFileStream(path.string()));
  ASSERT_NE(rw, nullptr);
  EXPECT_EQ(SDL_RWsize(rw.get()), 100'000);

  // Within a block, across block edges, a whole table, back again past what the blocks still
  // hold, and the end of the file.
  const std::vector<std::pair<Sint64, std::size_t>> reads = {
      {0, 12},     {4090, 12},  {20'000, 9000}, {60'000, 4}, {70'000, 4}, {80'000, 4},
      {90'000, 4}, {95'000, 4}, {40'000, 4},    {30'000, 4}, {10, 40},    {99'990, 10}};
  for (const auto& [at, size] : reads) {
    SCOPED_TRACE(at);
    std::string got(size, '\0');
    ASSERT_EQ(SDL_RWseek(rw.get(), at, RW_SEEK_SET), at);
    ASSERT_EQ(SDL_RWread(rw.get(), got.data(), 1, size), size);
    EXPECT_EQ(got, bytes.substr(static_cast<std::size_t>(at), size));
    EXPECT_EQ(SDL_RWtell(rw.get()), at + static_cast<Sint64>(size));
  }

  // A read past the end stops there, in whole items.
  std::string tail(16, '\0');
  SDL_RWseek(rw.get(), -10, RW_SEEK_END);
  EXPECT_EQ(SDL_RWread(rw.get(), tail.data(), 4, 4), 2u);
  EXPECT_EQ(tail.substr(0, 10), bytes.substr(99'990));
  EXPECT_EQ(SDL_RWread(rw.get(), tail.data(), 1, 4), 0u);
}

TEST(FontFileStreamTest, AMissingFileIsNullWithSdlsError) {
  EXPECT_EQ(ui::OpenFontFileStream("/nonexistent/face.ttf"), nullptr);
  EXPECT_NE(std::string(SDL_GetError()).find("/nonexistent/face.ttf"), std::string::npos);
}

}  // namespace
