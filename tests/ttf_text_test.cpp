/*
 * Checks measuring and drawing of text with real fonts. Most tests draw on paper of one known
 * colour and compare whole bitmaps, so a glyph that is a single pixel off fails. Expected pictures
 * come from a second way of drawing the same thing: piece by piece, through SDL_ttf itself, or
 * with replacement characters written out. Tests change the fixture's font in place before they
 * draw, which stays within the test because googletest builds a new fixture for each.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ui/painter.h"
#include "ui/sdl/font_resolver.h"
#include "ui/sdl/ttf_text_renderer.h"
#include "ui/utf8.h"

namespace {

// Differs from the white the text is drawn in, so touched pixels can be told from paper. Its red,
// green and blue differ from each other too, so channels swapped in blending would show.
constexpr ui::Pixel kPaper = 0xFF203040u;

class TtfTextTest : public testing::Test {
 protected:
  // Starts from fresh paper each time, with a clip as large as the bitmap, so that two results
  // differ only by what was drawn.
  ui::Bitmap Draw(const ui::TFont& font, std::string_view text, int x = 2, int y = 2) {
    ui::Bitmap bitmap(120, 40, kPaper);
    renderer.DrawText(font, text, bitmap, x, y, ui::Rect{0, 0, bitmap.width, bitmap.height}, 1);
    return bitmap;
  }

  ui::TtfTextRenderer renderer;
  ui::TFont font{"ＭＳ Ｐゴシック", 16, false, false, ui::clWhite};
};

TEST_F(TtfTextTest, HeightIsTheEmSize) {
  // A kanji advances by exactly one em.
  for (int height : {12, 16, 24}) {
    font.height = height;
    EXPECT_EQ(renderer.TextWidth(font, "漢"), height);
    EXPECT_EQ(renderer.LineHeight(font), height);
  }
}

TEST_F(TtfTextTest, EmptyTextHasNoWidthAndDrawsNothing) {
  EXPECT_EQ(renderer.TextWidth(font, ""), 0);
  EXPECT_EQ(Draw(font, "").pixels, ui::Bitmap(120, 40, kPaper).pixels);
}

TEST_F(TtfTextTest, DrawingARunEqualsDrawingItsPiecesSideBySide) {
  for (bool bold : {false, true}) {
    font.bold = bold;
    const ui::Bitmap whole = Draw(font, "漢字Ab ｱ");
    ui::Bitmap pieces(120, 40, kPaper);
    // Each piece starts where the widths so far end. The pictures match only if a character's
    // place depends on nothing but the widths before it: kerning, or a fraction of a pixel carried
    // from glyph to glyph, would shift a piece.
    int x = 2;
    for (std::string_view piece : {"漢", "字A", "b", " ", "ｱ"}) {
      renderer.DrawText(font, piece, pieces, x, 2, ui::Rect{0, 0, 120, 40}, 1);
      x += renderer.TextWidth(font, piece);
    }
    EXPECT_EQ(whole.pixels, pieces.pixels) << "bold " << bold;
    EXPECT_EQ(x - 2, renderer.TextWidth(font, "漢字Ab ｱ"));
  }
}

TEST_F(TtfTextTest, SyntheticBoldAddsAPixelPerCharacterAsOnWindows) {
  const int regular = renderer.TextWidth(font, "漢字Ab");
  font.bold = true;
  // Four characters, one pixel each.
  EXPECT_EQ(renderer.TextWidth(font, "漢字Ab"), regular + 4);
}

// Each renderer is fresh, so the styled widths are measured before any regular one.
TEST(TtfTextStylesTest, EveryCharacterAdvancesByItsRegularWidthAndBoldsPixel) {
  const std::string text = "漢字かなカナｶﾅAbg.,W 1！";
  for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ Ｐ明朝"}) {
    for (int height : {9, 12, 16, 24}) {
      for (auto [bold, italic] : {std::pair{true, true}, {true, false}, {false, true}}) {
        SCOPED_TRACE(std::string(face) + " " + std::to_string(height) + (bold ? " bold" : "") +
                     (italic ? " italic" : ""));
        ui::TtfTextRenderer styled, regular;
        const ui::TFont font{face, height, bold, italic, ui::clBlack};
        const ui::TFont plain{face, height, false, false, ui::clBlack};
        for (std::size_t pos = 0; pos < text.size();) {
          const std::size_t start = pos;
          // Called only to move pos past one character; the bytes from start to pos are then
          // measured on their own.
          ui::Utf8Decode(text, pos);
          const std::string_view c = std::string_view(text).substr(start, pos - start);
          // Italic adds nothing to the advance, so bold italic is one pixel wider than regular,
          // just as bold is.
          EXPECT_EQ(styled.TextWidth(font, c), regular.TextWidth(plain, c) + (bold ? 1 : 0)) << c;
        }
      }
    }
  }
}

TEST_F(TtfTextTest, StylesChangeThePixels) {
  // Counts every pixel that is no longer paper, however faint its edge.
  auto ink = [](const ui::Bitmap& b) {
    return std::count_if(b.pixels.begin(), b.pixels.end(), [](ui::Pixel p) { return p != kPaper; });
  };
  const ui::Bitmap regular = Draw(font, "漢字かな");
  font.bold = true;
  const ui::Bitmap bold = Draw(font, "漢字かな");
  font.bold = false;
  font.italic = true;
  const ui::Bitmap italic = Draw(font, "漢字かな");
  EXPECT_GT(ink(regular), 0);
  EXPECT_GT(ink(bold), ink(regular));
  // Slanting need not change how many pixels are inked, so the pictures are compared here and not
  // the counts.
  EXPECT_NE(italic.pixels, regular.pixels);
}

TEST_F(TtfTextTest, PlacesGlyphsAsSdlTtfRendersTheRun) {
  // With the top-left at the origin, our glyph-by-glyph drawing must agree with SDL_ttf's own
  // rendering of the whole run.
  const ui::FontFace face = ui::FontResolver().Resolve(font.name);
  // A font file can hold several faces, so the resolver's index goes along with its path; another
  // face from the same file would give other glyphs.
  TTF_Font* ttf = TTF_OpenFontIndex(face.file.c_str(), font.height, face.index);
  ASSERT_NE(ttf, nullptr);
  // The drawing under test places characters by their own widths alone, so SDL_ttf must not move
  // pairs closer together either.
  TTF_SetFontKerning(ttf, 0);
  SDL_Surface* run = TTF_RenderUTF8_Blended(ttf, "漢字かなカナ", SDL_Color{255, 255, 255, 255});
  ASSERT_NE(run, nullptr);
  // The loop below reads each pixel as a 32-bit number with its alpha in the top byte, which holds
  // for this format only.
  ASSERT_EQ(run->format->format, SDL_PIXELFORMAT_ARGB8888);

  const ui::Bitmap ours = Draw(font, "漢字かなカナ", 0, 0);
  ui::Bitmap theirs(120, 40, kPaper);
  for (int y = 0; y < std::min(run->h, theirs.height); ++y) {
    // Rows lie pitch bytes apart, which may be more than the width times four, so the step to row
    // y is made in bytes before the cast.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(run->pixels) + y * run->pitch);
    for (int x = 0; x < std::min(run->w, theirs.width); ++x) {
      const unsigned a = row[x] >> 24;
      // Blends white over one channel of the paper by the glyph's alpha, rounding to the nearest
      // through the added 127. For red, 0x20 or 32, and an alpha of 128 that is (32640 + 4064 +
      // 127) / 255 = 144, where plain division would give 143. A renderer that rounds otherwise
      // fails the comparison by one step.
      auto mix = [&](int shift) {
        const unsigned under = (kPaper >> shift) & 0xFFu;
        return ((255u * a + under * (255u - a) + 127u) / 255u) << shift;
      };
      if (a != 0) theirs.at(x, y) = 0xFF000000u | mix(16) | mix(8) | mix(0);
    }
  }
  SDL_FreeSurface(run);
  TTF_CloseFont(ttf);
  EXPECT_EQ(ours.pixels, theirs.pixels);
}

TEST_F(TtfTextTest, DrawsOnlyInsideTheClipAndTheBitmap) {
  font.height = 32;
  const ui::Rect clip{5, 4, 10, 8};
  ui::Bitmap bitmap(20, 16, kPaper);
  // The starts lie off the top left, far to the left, near the bottom right corner and wholly
  // outside the 20 by 16 bitmap, so glyphs are cut at different edges or skipped. The pixels are
  // judged on the separate bitmap below, which is drawn with the narrow clip only.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-9, -7}, {-40, 3}, {12, 10}, {500, -300}}) {
    renderer.DrawText(font, "漢字あア", bitmap, x, y, clip, 1);
    // A clip reaching outside the bitmap is cut at its edges.
    renderer.DrawText(font, "漢字あア", bitmap, x, y, ui::Rect{-50, -50, 200, 200}, 1);
  }
  ui::Bitmap clipped(20, 16, kPaper);
  renderer.DrawText(font, "漢字あア", clipped, -9, -7, clip, 1);
  // Without this the loop would also pass when nothing was drawn at all.
  bool touched_inside = false;
  for (int y = 0; y < clipped.height; ++y) {
    for (int x = 0; x < clipped.width; ++x) {
      if (clipped.at(x, y) == kPaper) continue;
      EXPECT_TRUE(clip.contains({x, y})) << x << "," << y;
      touched_inside = true;
    }
  }
  EXPECT_TRUE(touched_inside);
}

TEST_F(TtfTextTest, ARunDrawnNarrowerIsSqueezedAcrossNotCut) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    // Hands draw a painter over fresh paper. The painter takes coordinates on a 60 by 30 area at
    // either scale, while the bitmap has scale times as many pixels each way.
    auto painted = [&](auto draw) {
      ui::Bitmap bitmap(60 * scale, 30 * scale, kPaper);
      ui::Painter painter(bitmap, renderer, {0, 0, 60, 30}, scale);
      draw(painter);
      return bitmap;
    };
    // The positions below are worked out from this width, so the test stops here if it is another.
    ASSERT_EQ(renderer.TextWidth(font, "漢"), 16);
    // The run is 32 wide and gets 16, so each character is drawn in 8 and the second starts at 10
    // + 8 = 18.
    const ui::Bitmap squeezed =
        painted([&](ui::Painter& p) { p.DrawText(font, "漢字", 10, 4, 16); });
    EXPECT_EQ(squeezed.pixels, painted([&](ui::Painter& p) {
                                 p.DrawText(font, "漢", 10, 4, 8);
                                 p.DrawText(font, "字", 18, 4, 8);
                               }).pixels)
        << "each character takes its share of the width";
    for (int y = 0; y < squeezed.height; ++y) {
      for (int x = 0; x < squeezed.width; ++x) {
        if (squeezed.at(x, y) == kPaper) continue;
        // The run spans 10 to 26 in the painter's units, which at scale 2 are the bitmap's columns
        // 20 to 51.
        EXPECT_TRUE(x >= 10 * scale && x < 26 * scale) << x;
      }
    }
    // 32 is exactly the run's own width, the narrowest at which nothing is squeezed.
    EXPECT_EQ(painted([&](ui::Painter& p) { p.DrawText(font, "漢字", 10, 4, 32); }).pixels,
              painted([&](ui::Painter& p) { p.DrawText(font, "漢字", 10, 4); }).pixels)
        << "a run that fits is drawn as it is";
  }
}

TEST_F(TtfTextTest, MalformedTextDrawsAsReplacementCharacters) {
  // The two bytes of a broken-off character measure as one replacement, while FF and FE below are
  // drawn as two.
  EXPECT_EQ(renderer.TextWidth(font, "a\xE3\x81"), renderer.TextWidth(font, "a\uFFFD"));
  EXPECT_EQ(Draw(font, "\xFF\xFE").pixels, Draw(font, "\uFFFD\uFFFD").pixels);
}

}  // namespace
