#pragma once

#include <string_view>

#include "ui/bitmap.h"
#include "ui/color.h"
#include "ui/font.h"
#include "ui/geometry.h"
#include "ui/text_renderer.h"

namespace ui {

// Draws into a form's frame buffer, never outside the clip rectangle. Coordinates are the
// design's; the frame holds scale × scale pixels for each of them, and text is drawn at that
// scale by the font renderer while keeping its design positions.
class Painter {
 public:
  Painter(Bitmap& target, TextRenderer& text, Rect clip, int scale = 1);

  Rect clip() const { return clip_; }
  int scale() const { return scale_; }
  TextRenderer& text() { return text_; }
  Painter Clipped(Rect r) const;

  void FillRect(Rect r, TColor color);
  void FrameRect(Rect r, TColor color);
  // A raised (or sunken) 3-D edge of two pixels inside r, in the look of classic buttons.
  void Bevel(Rect r, bool sunken);
  void DottedFrame(Rect r, TColor color);
  void DrawText(const TFont& font, std::string_view utf8, int x, int y);
  // A run wider than width is drawn narrower, squeezed across into width.
  void DrawText(const TFont& font, std::string_view utf8, int x, int y, int width);
  // Copies src's rectangle (sx, sy, w, h) to (dx, dy), each source pixel a scale × scale block.
  void Blit(const Bitmap& src, Rect source, Point dest, int scale = 1);

 private:
  // Fills the frame pixels of a rectangle already inside the clip.
  void Fill(Rect r, Pixel p);

  Bitmap& target_;
  TextRenderer& text_;
  Rect clip_;
  int scale_;
};

inline constexpr TColor clBtnFace = 0xC0C0C0;
inline constexpr TColor clBtnShadow = 0x808080;
inline constexpr TColor clBtnHighlight = 0xFFFFFF;
inline constexpr TColor clGrayText = 0x808080;
inline constexpr TColor clHighlight = 0x800000;

}  // namespace ui
