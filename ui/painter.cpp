/*
 * Draws fills, frames, text and pictures into a bitmap that holds scale_ × scale_ pixels for each
 * design pixel. Callers give coordinates in design pixels, the unit of clip_ too, and the scale is
 * multiplied in where pixels are touched. Solid frames and bevels are built from FillRect, which
 * clips and passes on to Fill. A painter made by Clipped shares its target and text renderer with
 * the one it came from.
 */
#include "ui/painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ui {

Painter::Painter(Bitmap& target, TextRenderer& text, Rect clip, int scale)
    : target_(target),
      text_(text),
      clip_(clip.intersect({0, 0, target.width / scale, target.height / scale})),
      scale_(scale) {}

Painter Painter::Clipped(Rect r) const {
  return Painter(target_, text_, clip_.intersect(r), scale_);
}

// Writes without a bounds check, so r must already lie inside clip_, which the constructor keeps
// inside the target.
void Painter::Fill(Rect r, Pixel p) {
  if (r.empty()) return;
  const int s = scale_;
  // Row by row: an animation repaints the scene dozens of times a second.
  for (int y = r.top * s; y < r.bottom() * s; ++y)
    std::fill_n(target_.row(y) + r.left * s, r.width * s, p);
}

void Painter::FillRect(Rect r, TColor color) { Fill(r.intersect(clip_), ToPixel(color)); }

void Painter::FrameRect(Rect r, TColor color) {
  if (r.empty()) return;
  FillRect({r.left, r.top, r.width, 1}, color);
  FillRect({r.left, r.bottom() - 1, r.width, 1}, color);
  FillRect({r.left, r.top, 1, r.height}, color);
  FillRect({r.right() - 1, r.top, 1, r.height}, color);
}

void Painter::Bevel(Rect r, bool sunken) {
  auto edge = [&](Rect e, TColor top_left, TColor bottom_right) {
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the other colour.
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
    // The pattern hangs on the position alone, so a partial repaint meets the dots already there:
    // (3, 5) is drawn, (3, 6) is not.
    if (((x + y) & 1) == 0 && clip_.contains({x, y})) Fill({x, y, 1, 1}, p);
  };
  for (int x = r.left; x < r.right(); ++x) dot(x, r.top), dot(x, r.bottom() - 1);
  for (int y = r.top; y < r.bottom(); ++y) dot(r.left, y), dot(r.right() - 1, y);
}

void Painter::DrawText(const TFont& font, std::string_view utf8, int x, int y) {
  if (utf8.empty() || clip_.empty()) return;
  const int s = scale_;
  const Rect clip{clip_.left * s, clip_.top * s, clip_.width * s, clip_.height * s};
  text_.DrawText(font, utf8, target_, x * s, y * s, clip, s);
}

void Painter::DrawText(const TFont& font, std::string_view utf8, int x, int y, int width) {
  const int natural = text_.TextWidth(font, utf8);
  if (natural <= width) return DrawText(font, utf8, x, y);
  // A width of 0 would divide by zero below.
  if (utf8.empty() || clip_.empty() || width <= 0) return;
  // The run drawn white on black at its own width gives the ink of each pixel, with room around it
  // for italic slants and accents that reach out of the line.
  const int s = scale_, margin = std::max(1, font.height) * s;
  Bitmap ink(natural * s + 2 * margin, text_.LineHeight(font) * s + 2 * margin);
  TFont white = font;
  white.color = clWhite;
  text_.DrawText(white, utf8, ink, margin, margin, Rect{0, 0, ink.width, ink.height}, s);

  // Each frame column takes the mean ink of the columns it squeezes together.
  const double across = static_cast<double>(natural) / width;
  const int left = x * s, top = y * s - margin;
  const Rect frame_clip{clip_.left * s, clip_.top * s, clip_.width * s, clip_.height * s};
  // The margin shrinks with the text and is rounded outwards: 16 pixels at 1.5 across reach 11
  // columns to the left.
  const Rect clip =
      frame_clip.intersect({left + static_cast<int>(std::floor(-margin / across)), top,
                            static_cast<int>(std::ceil(ink.width / across)) + 1, ink.height});
  const Pixel color = ToPixel(font.color);
  std::vector<double> column(static_cast<std::size_t>(ink.height));
  for (int fx = clip.left; fx < clip.right(); ++fx) {
    // With 150 pixels squeezed into 100, across is 1.5: column 0 covers ink 0 to 1.5 past the
    // margin, all of the first pixel and half of the second.
    const double from = (fx - left) * across + margin, to = from + across;
    std::fill(column.begin(), column.end(), 0.0);
    for (int ix = std::max(0, static_cast<int>(std::floor(from)));
         ix < std::min(ink.width, static_cast<int>(std::ceil(to))); ++ix) {
      // The part of ink column ix that lies between from and to, at most 1; inside the ink the
      // shares add up to across, hence the division below.
      const double share = std::min<double>(ix + 1, to) - std::max<double>(ix, from);
      for (int iy = 0; iy < ink.height; ++iy) column[iy] += share * (ink.at(ix, iy) & 0xFFu);
    }
    for (int fy = std::max(clip.top, top); fy < std::min(clip.bottom(), top + ink.height); ++fy) {
      const auto alpha = static_cast<unsigned>(std::lround(column[fy - top] / across));
      if (alpha != 0) target_.at(fx, fy) = Blend(target_.at(fx, fy), color, std::min(alpha, 255u));
    }
  }
}

void Painter::Blit(const Bitmap& src, Rect source, Point dest, int scale) {
  source = source.intersect({0, 0, src.width, src.height});
  // d lies inside the whole destination, so the offsets from dest below are not negative.
  Rect d = Rect{dest.x, dest.y, source.width * scale, source.height * scale}.intersect(clip_);
  if (d.empty()) return;
  // Pictures stay blocks of whole pixels at every scale.
  const int s = scale_, block = scale * s;
  // A picture at scale 2 on a frame of scale 2 has blocks of 4: frame pixels 0 to 3 from dest show
  // one source pixel, 4 to 7 the next.
  for (int y = d.top * s; y < d.bottom() * s; ++y) {
    const Pixel* from = src.row(source.top + (y - dest.y * s) / block);
    Pixel* to = target_.row(y) + d.left * s;
    if (block == 1) {
      std::copy_n(from + source.left + (d.left - dest.x), d.width, to);
      continue;
    }
    for (int x = d.left * s; x < d.right() * s; ++x)
      *to++ = from[source.left + (x - dest.x * s) / block];
  }
}

}  // namespace ui
