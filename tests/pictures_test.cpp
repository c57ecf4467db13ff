/*
 * Tests the bitmap loader and the picture tool that draws .bmp files from .pic sources. For the
 * loader, MakeBitmap builds a valid file in memory with pixels known from Expected, a test may
 * spoil some bytes, and Save writes it to a temporary folder for LoadBitmapFile. The tool runs as
 * a separate process and is judged by its exit code and output. The last tests need the game's
 * pictures already built under MOSS_OUTPUT_DIR.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/error_text.h"
#include "tests/support/fixture_files.h"
#include "ui/bitmap.h"
#include "ui/errors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// The 14-byte file header plus the 40-byte info header. A palette starts here; without one, the
// pixels do.
constexpr std::size_t kPixelsAfterPalette = 54;

// Bitmap fields are little-endian: 0x1234 is stored as 34 12. The vector must already reach past
// the field, as nothing is appended.
void Set16(Bytes& b, std::size_t at, std::uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = (v >> 8) & 0xFF;
}

void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  Set16(b, at, v & 0xFFFF);
  Set16(b, at + 2, v >> 16);
}

std::uint32_t PaletteColour(int index) {
  static const std::uint32_t kPalette[] = {0xFF102030u, 0xFFF0E0D0u, 0xFF00FF80u, 0xFF8000FFu};
  return kPalette[index];
}

// In the 3 by 2 test picture the rows are 0 1 2 and 2 3 0, so all four palette entries are used.
int PaletteIndex(int x, int y) { return (x + 2 * y) % 4; }

// Channels differ in how they depend on x and y, so swapped colours, rows or columns show up.
// Pixel (2, 1) is red 100, green 70, blue 60, or 0xFF64463C. Keep x at most 5 and y at most 3, or
// a channel spills into the next.
ui::Pixel Expected(int x, int y, int bits) {
  if (bits == 8) return PaletteColour(PaletteIndex(x, y));
  return 0xFF000000u | static_cast<ui::Pixel>(x * 50) << 16 | static_cast<ui::Pixel>(y * 70) << 8 |
         static_cast<ui::Pixel>(x + y) * 20;
}

// A well-formed bitmap whose pixel (x, y) is Expected(x, y, bits).
Bytes MakeBitmap(int width, int height, int bits, bool top_down) {
  const std::uint32_t palette_bytes = bits == 8 ? 4 * 4 : 0;
  // Rows are padded to a multiple of 4 bytes. Three pixels at 24 bits need 9 bytes and take (72 +
  // 31) / 32 * 4 = 12; at 8 bits they take 4.
  const std::uint32_t stride = (width * bits + 31) / 32 * 4;
  const std::uint32_t offset = kPixelsAfterPalette + palette_bytes;
  Bytes b(offset + stride * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  Set32(b, 2, static_cast<std::uint32_t>(b.size()));
  Set32(b, 10, offset);
  Set32(b, 14, 40);
  Set32(b, 18, width);
  // A negative height is how the format marks rows stored from the top down.
  Set32(b, 22, top_down ? -height : height);
  Set16(b, 26, 1);
  Set16(b, 28, bits);
  Set32(b, 46, bits == 8 ? 4 : 0);
  for (int i = 0; bits == 8 && i < 4; ++i) {
    // The mask clears the alpha byte, because the fourth byte of a palette entry is reserved.
    Set32(b, kPixelsAfterPalette + 4 * i, PaletteColour(i) & 0xFFFFFF);
  }
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store the last row first. With height 2 and a stride of 12, row 0 starts at
    // offset + 12.
    const std::size_t row = offset + stride * (top_down ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const ui::Pixel p = Expected(x, y, bits);
      if (bits == 8) {
        b[row + x] = static_cast<std::uint8_t>(PaletteIndex(x, y));
        continue;
      }
      std::uint8_t* at = &b[row + static_cast<std::size_t>(x) * (bits / 8)];
      at[0] = p & 0xFF;
      at[1] = (p >> 8) & 0xFF;
      at[2] = (p >> 16) & 0xFF;
      if (bits == 32) at[3] = 0x7F;  // whatever a writer left in the spare byte
    }
  }
  return b;
}

void Save(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Returns the tool's exit code, or -1 if it did not exit normally, so a crash can never pass for
// success. The caller quotes its own paths, since the arguments go through the shell.
int RunPictureTool(const std::string& arguments) {
  const std::string command = std::string("'") + MOSS_PICTURE_TOOL + "' " + arguments;
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST(BitmapFileTest, ReadsEveryDepthInBothRowOrders) {
  struct Format {
    int bits;
    bool top_down;
  };
  for (const Format f : {Format{24, false}, Format{24, true}, Format{32, false}, Format{32, true},
                         Format{8, false}, Format{8, true}}) {
    SCOPED_TRACE(std::to_string(f.bits) + (f.top_down ? " bits top-down" : " bits bottom-up"));
    test_support::TempDir dir;
    // Three pixels wide, so 8- and 24-bit rows carry padding.
    Save(dir.path() / "p.bmp", MakeBitmap(3, 2, f.bits, f.top_down));
    const ui::Bitmap picture = ui::LoadBitmapFile(dir.path() / "p.bmp");
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(picture.at(x, y), Expected(x, y, f.bits)) << x << "," << y;
    }
  }
}

// Each case damages one aspect of a valid 78-byte file, and every one must end in BadPicture;
// another exception type escapes the catch and fails the test. The offset 0xFFFFFFF0 plus 24 pixel
// bytes would wrap to 8 in 32 bits and seem to fit. Height 0x80000000 has no positive counterpart
// in 32 bits. Cutting one byte removes only row padding and is still refused. Two palette entries
// are too few because the pixels use indexes 2 and 3.
TEST(BitmapFileTest, RefusesMalformedFilesAsBadPictures) {
  struct Case {
    const char* what;
    int bits;
    std::function<void(Bytes&)> spoil;
  };
  const Case cases[] = {
      {"empty file", 24, [](Bytes& b) { b.clear(); }},
      {"wrong magic", 24, [](Bytes& b) { b[1] = 'X'; }},
      {"header cut short", 24, [](Bytes& b) { b.resize(30); }},
      {"pixels cut short", 24, [](Bytes& b) { b.pop_back(); }},
      {"pixels start past the end", 24, [](Bytes& b) { Set32(b, 10, 0xFFFFFFF0u); }},
      {"old core header", 24, [](Bytes& b) { Set32(b, 14, 12); }},
      {"run-length compressed", 8, [](Bytes& b) { Set32(b, 30, 1); }},
      {"bit fields", 32, [](Bytes& b) { Set32(b, 30, 3); }},
      {"16 bits a pixel", 24, [](Bytes& b) { Set16(b, 28, 16); }},
      {"two planes", 24, [](Bytes& b) { Set16(b, 26, 2); }},
      {"zero width", 24, [](Bytes& b) { Set32(b, 18, 0); }},
      {"negative width", 24, [](Bytes& b) { Set32(b, 18, static_cast<std::uint32_t>(-3)); }},
      {"zero height", 24, [](Bytes& b) { Set32(b, 22, 0); }},
      {"most negative height", 24, [](Bytes& b) { Set32(b, 22, 0x80000000u); }},
      {"absurd size", 24, [](Bytes& b) { Set32(b, 18, 1000000), Set32(b, 22, 1000000); }},
      {"large size, small file", 24, [](Bytes& b) { Set32(b, 18, 8000), Set32(b, 22, 8000); }},
      {"palette over 256 colours", 8, [](Bytes& b) { Set32(b, 46, 300); }},
      {"pixel beyond its palette", 8, [](Bytes& b) { Set32(b, 46, 2); }},
      {"palette cut short", 8, [](Bytes& b) { b.resize(60); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test_support::TempDir dir;
    Bytes bytes = MakeBitmap(3, 2, c.bits, false);
    c.spoil(bytes);
    Save(dir.path() / "bad.bmp", bytes);
    try {
      ui::LoadBitmapFile(dir.path() / "bad.bmp");
      ADD_FAILURE() << "loaded";
    } catch (const ui::BadPicture& error) {
      EXPECT_TRUE(test_support::IsJapaneseNaming(error.what(), dir.path() / "bad.bmp"));
    }
  }
}

TEST(BitmapFileTest, MissingFileOrFolderCannotBeOpened) {
  test_support::TempDir dir;
  // A folder is tried as well because on Linux opening one as a file stream can succeed and only
  // reading fails. It still has to be reported as FileOpenError.
  for (const std::filesystem::path& path : {dir.path() / "absent.bmp", dir.path()}) {
    try {
      ui::LoadBitmapFile(path);
      ADD_FAILURE() << "loaded " << path;
    } catch (const ui::FileOpenError& error) {
      EXPECT_TRUE(test_support::IsJapaneseNaming(error.what(), path));
    }
  }
}

TEST(PictureBuilderTest, DrawnPictureLoadsBackPixelForPixel) {
  test_support::TempDir dir;
  // The temporary stream is destroyed at the end of this statement, which flushes the file before
  // the tool reads it.
  std::ofstream(dir.path() / "tiny.pic") << "size 3 2\n"
                                            "colour red r ff0000\n"
                                            "colour sea s 80c0ff # a comment\n"
                                            "fill sea\n"
                                            "dot red 0 0 2 1\n";
  // Nothing here creates the cg folder, so the tool has to make it.
  ASSERT_EQ(RunPictureTool("draw " + Quoted(dir.path() / "tiny.pic") + " " +
                           Quoted(dir.path() / "cg/tiny.bmp")),
            0);
  const ui::Bitmap picture = ui::LoadBitmapFile(dir.path() / "cg/tiny.bmp");
  ASSERT_EQ(picture.width, 3);
  ASSERT_EQ(picture.height, 2);
  // The dot line holds two positions, (0, 0) and (2, 1); the other pixels keep the fill colour.
  EXPECT_EQ(picture.at(0, 0), 0xFFFF0000u);
  EXPECT_EQ(picture.at(1, 0), 0xFF80C0FFu);
  EXPECT_EQ(picture.at(2, 1), 0xFFFF0000u);
  EXPECT_EQ(picture.at(0, 1), 0xFF80C0FFu);
}

TEST(PictureBuilderTest, MistakeInASourceFailsAndWritesNothing) {
  test_support::TempDir dir;
  // The source names the colour blue without declaring it and has no size line.
  std::ofstream(dir.path() / "bad.pic") << "colour red r ff0000\nrect blue 0 0 4 4\n";
  EXPECT_NE(RunPictureTool("draw " + Quoted(dir.path() / "bad.pic") + " " +
                           Quoted(dir.path() / "bad.bmp") + " 2>/dev/null"),
            0);
  EXPECT_FALSE(fs::exists(dir.path() / "bad.bmp"));
}

TEST(PicturesTest, EveryCataloguePictureLoadsAtItsSize) {
  const char* const kScenePictures[] = {
      "title", "0",     "trager", "m",  "p1", "p2", "1",  "2",   "3",  "4",  "5",    "6",
      "7",     "8",     "9",      "a1", "a2", "a3", "a4", "a5",  "a6", "a7", "boss", "ex",
      "p3",    "angel", "99",     "s1", "s2", "s3", "s4", "s5a", "s6", "s7", "s8"};
  const fs::path cg = fs::path(MOSS_OUTPUT_DIR) / "cg";
  for (const char* name : kScenePictures) {
    SCOPED_TRACE(name);
    const ui::Bitmap picture = ui::LoadBitmapFile(cg / (std::string(name) + ".bmp"));
    EXPECT_EQ(picture.width, 100);
    EXPECT_EQ(picture.height, 150);
  }
  // s5 is the one picture checked here against another size, so it stays out of the list above;
  // s5a is an ordinary scene.
  const ui::Bitmap cash_in = ui::LoadBitmapFile(cg / "s5.bmp");
  EXPECT_EQ(cash_in.width, 114);
  EXPECT_EQ(cash_in.height, 103);
}

// Redraws each .pic source into a temporary folder and compares it with the built file. This fails
// when a built picture is out of date with its source, or when the tool's output varies from run
// to run.
TEST(PicturesTest, DrawingAgainReproducesEveryFileByteForByte) {
  test_support::TempDir dir;
  const fs::path sources = fs::path(MOSS_SOURCE_DIR) / "assets/pictures";
  const fs::path cg = fs::path(MOSS_OUTPUT_DIR) / "cg";
  for (const auto& entry : fs::directory_iterator(sources)) {
    if (entry.path().extension() != ".pic") continue;
    const std::string name = entry.path().stem().string() + ".bmp";
    SCOPED_TRACE(name);
    ASSERT_EQ(RunPictureTool("draw " + Quoted(entry.path()) + " " + Quoted(dir.path() / name)), 0);
    EXPECT_EQ(test_support::ReadFileBytes(dir.path() / name),
              test_support::ReadFileBytes(cg / name));
  }
}

}  // namespace
