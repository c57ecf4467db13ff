#pragma once

#include <string_view>

#include "ui/bitmap.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/text_renderer.h"

namespace ui {

// Draws into a form's frame buffer, never outside the clip rectangle.
class Painter {
 public:
  Painter(Bitmap& target, TextRenderer& text, Rect clip);

  Rect clip() const { return clip_; }
  TextRenderer& text() { return text_; }
  Painter Clipped(Rect r) const;

  void FillRect(Rect r, TColor color);
  void FrameRect(Rect r, TColor color);
  // A raised (or sunken) 3-D edge of two pixels inside r, in the look of classic buttons.
  void Bevel(Rect r, bool sunken);
  void DottedFrame(Rect r, TColor color);
  void DrawText(const TFont& font, std::string_view utf8, int x, int y);
  // Copies src's rectangle (sx, sy, w, h) to (dx, dy), each source pixel a scale × scale block.
  void Blit(const Bitmap& src, Rect source, Point dest, int scale = 1);

 private:
  Bitmap& target_;
  TextRenderer& text_;
  Rect clip_;
};

inline constexpr TColor clBtnFace = 0xC0C0C0;
inline constexpr TColor clBtnShadow = 0x808080;
inline constexpr TColor clBtnHighlight = 0xFFFFFF;
inline constexpr TColor clGrayText = 0x808080;
inline constexpr TColor clHighlight = 0x800000;

}  // namespace ui
