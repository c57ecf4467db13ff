#pragma once

#include <string_view>

#include "ui/bitmap.h"

namespace pictures {

// A 3 x 5 font of lower-case letters, digits and . _ - for labelling pictures.
inline constexpr int kGlyphWidth = 3;
inline constexpr int kGlyphHeight = 5;

int TextWidth(std::string_view text, int scale);
// Draws text with its top left at (x, y), each font pixel a scale x scale block.
void DrawText(ui::Bitmap& target, int x, int y, std::string_view text, int scale, ui::Pixel colour);

}  // namespace pictures
