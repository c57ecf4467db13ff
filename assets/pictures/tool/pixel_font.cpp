/*
 * Draws text by looking up a pattern for each character and filling one square for each # in it. A
 * pattern is 15 cells read row by row, so cell i sits in column i % 3 of row i / 3. TextWidth and
 * DrawText both count one blank column between characters and have to change together, or centred
 * labels shift.
 */
#include "assets/pictures/tool/pixel_font.h"

#include <cctype>

#include "assets/pictures/tool/raster.h"

namespace pictures {
namespace {

// Rows top to bottom, three columns each.
std::string_view Glyph(char c) {
  // The cast matters because std::tolower is undefined for a negative char. Capitals share the
  // lower-case patterns.
  switch (std::tolower(static_cast<unsigned char>(c))) {
    case '0':
      return "####.##.##.####";
    case '1':
      return ".#.##..#..#.###";
    case '2':
      return "###..#####..###";
    case '3':
      return "###..#.##..####";
    case '4':
      return "#.##.####..#..#";
    case '5':
      return "####..###..####";
    case '6':
      return "####..####.####";
    case '7':
      return "###..#..#.#..#.";
    case '8':
      return "####.#####.####";
    case '9':
      return "####.####..####";
    case 'a':
      return ".#.#.#####.##.#";
    case 'b':
      return "##.#.###.#.###.";
    case 'c':
      return ".###..#..#...##";
    case 'd':
      return "##.#.##.##.###.";
    case 'e':
      return "####..##.#..###";
    case 'f':
      return "####..##.#..#..";
    case 'g':
      return ".###..#.##.#.##";
    case 'h':
      return "#.##.#####.##.#";
    case 'i':
      return "###.#..#..#.###";
    case 'j':
      return "..#..#..##.#.#.";
    case 'k':
      return "#.##.###.#.##.#";
    case 'l':
      return "#..#..#..#..###";
    case 'm':
      return "#.########.##.#";
    case 'n':
      return "##.#.##.##.##.#";
    case 'o':
      return ".#.#.##.##.#.#.";
    case 'p':
      return "##.#.###.#..#..";
    case 'q':
      return ".#.#.##.###..##";
    case 'r':
      return "##.#.###.#.##.#";
    case 's':
      return ".###...#...###.";
    case 't':
      return "###.#..#..#..#.";
    case 'u':
      return "#.##.##.##.####";
    case 'v':
      return "#.##.##.##.#.#.";
    case 'w':
      return "#.##.########.#";
    case 'x':
      return "#.##.#.#.#.##.#";
    case 'y':
      return "#.##.#.#..#..#.";
    case 'z':
      return "###..#.#.#..###";
    case '.':
      return ".............#.";
    case '_':
      return "............###";
    case '-':
      return "......###......";
    default:
      // Any other character, a space included, gets this pattern and takes the usual width.
      return "###..#.##....#.";
  }
}

}  // namespace

int TextWidth(std::string_view text, int scale) {
  // Leaves out the gap after the last character: three at scale 2 give (3 * 4 - 1) * 2 = 22. Empty
  // text is handled apart because the unsigned 0 - 1 would wrap.
  return text.empty() ? 0 : static_cast<int>(text.size() * (kGlyphWidth + 1) - 1) * scale;
}

void DrawText(ui::Bitmap& target, int x, int y, std::string_view text, int scale,
              ui::Pixel colour) {
  for (char c : text) {
    const std::string_view glyph = Glyph(c);
    for (int i = 0; i < kGlyphWidth * kGlyphHeight; ++i) {
      if (glyph[i] != '#') continue;
      // At scale 2, cell 7 is column 1 of row 2, so its square starts at x + 2, y + 4.
      FillRect(target, {1.0 * x + i % kGlyphWidth * scale, 1.0 * y + i / kGlyphWidth * scale},
               {1.0 * scale, 1.0 * scale}, colour);
    }
    x += (kGlyphWidth + 1) * scale;
  }
}

}  // namespace pictures
