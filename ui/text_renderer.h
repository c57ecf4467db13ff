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
  // Draws the run with its top-left at (x, y) in font.color, blended onto target, touching only
  // pixels inside clip.
  virtual void DrawText(const TFont& font, std::string_view utf8, Bitmap& target, int x, int y,
                        Rect clip) = 0;
};

}  // namespace ui
