#pragma once

#include <string_view>

#include "ui/bitmap.h"
#include "ui/font.h"
#include "ui/geometry.h"

namespace ui {

// Measures and draws single lines of UTF-8 text; line breaking is done above it.
class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Advance width in pixels of the whole run.
  virtual int TextWidth(const TFont& font, std::string_view utf8) = 0;
  // Distance between two baselines of wrapped lines.
  virtual int LineHeight(const TFont& font) = 0;
  // Draws the run with its top-left at the target pixel (x, y) in font.color, blended onto
  // target, touching only pixels inside clip. At a scale above 1 the glyphs are rendered that many
  // times the font's size and placed where the unscaled run puts them, times the scale, so the
  // text keeps the breaks and positions it has at scale 1.
  virtual void DrawText(const TFont& font, std::string_view utf8, Bitmap& target, int x, int y,
                        Rect clip, int scale) = 0;
};

}  // namespace ui
