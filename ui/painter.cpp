#include "ui/painter.h"

#include <algorithm>

namespace ui {

Painter::Painter(Bitmap& target, TextRenderer& text, Rect clip)
    : target_(target), text_(text), clip_(clip.intersect({0, 0, target.width, target.height})) {}

Painter Painter::Clipped(Rect r) const { return Painter(target_, text_, clip_.intersect(r)); }

void Painter::FillRect(Rect r, TColor color) {
  Rect c = r.intersect(clip_);
  if (c.empty()) return;
  const Pixel p = ToPixel(color);
  // Row by row: an animation repaints the scene dozens of times a second.
  for (int y = c.top; y < c.bottom(); ++y) std::fill_n(target_.row(y) + c.left, c.width, p);
}

void Painter::FrameRect(Rect r, TColor color) {
  if (r.empty()) return;
  FillRect({r.left, r.top, r.width, 1}, color);
  FillRect({r.left, r.bottom() - 1, r.width, 1}, color);
  FillRect({r.left, r.top, 1, r.height}, color);
  FillRect({r.right() - 1, r.top, 1, r.height}, color);
}

void Painter::Bevel(Rect r, bool sunken) {
  auto edge = [&](Rect e, TColor top_left, TColor bottom_right) {
    FillRect({e.left, e.top, e.width - 1, 1}, top_left);
    FillRect({e.left, e.top, 1, e.height - 1}, top_left);
    FillRect({e.left, e.bottom() - 1, e.width, 1}, bottom_right);
    FillRect({e.right() - 1, e.top, 1, e.height}, bottom_right);
  };
  Rect inner{r.left + 1, r.top + 1, r.width - 2, r.height - 2};
  // Classic edges: a raised button is lit from the top left; a sunken field is its hollow.
  if (sunken) {
    edge(r, clBtnShadow, clBtnHighlight);
    edge(inner, clBlack, clBtnFace);
  } else {
    edge(r, clBtnHighlight, clBlack);
    edge(inner, clBtnFace, clBtnShadow);
  }
}

void Painter::DottedFrame(Rect r, TColor color) {
  Pixel p = ToPixel(color);
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0 && clip_.contains({x, y})) target_.at(x, y) = p;
  };
  for (int x = r.left; x < r.right(); ++x) dot(x, r.top), dot(x, r.bottom() - 1);
  for (int y = r.top; y < r.bottom(); ++y) dot(r.left, y), dot(r.right() - 1, y);
}

void Painter::DrawText(const TFont& font, std::string_view utf8, int x, int y) {
  if (!utf8.empty() && !clip_.empty()) text_.DrawText(font, utf8, target_, x, y, clip_);
}

void Painter::Blit(const Bitmap& src, Rect source, Point dest, int scale) {
  source = source.intersect({0, 0, src.width, src.height});
  Rect d = Rect{dest.x, dest.y, source.width * scale, source.height * scale}.intersect(clip_);
  if (d.empty()) return;
  for (int y = d.top; y < d.bottom(); ++y) {
    const Pixel* from = src.row(source.top + (y - dest.y) / scale);
    Pixel* to = target_.row(y) + d.left;
    if (scale == 1) {
      std::copy_n(from + source.left + (d.left - dest.x), d.width, to);
      continue;
    }
    for (int x = d.left; x < d.right(); ++x) *to++ = from[source.left + (x - dest.x) / scale];
  }
}

}  // namespace ui
