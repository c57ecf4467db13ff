#pragma once

#include <optional>
#include <vector>

#include "ui/bitmap.h"

namespace pictures {

// Shapes cover the pixels whose centres they contain, so edges stay hard and chunky.
struct Vec {
  double x = 0;
  double y = 0;
};

inline constexpr ui::Pixel kClear = 0x00000000u;

// The colour a fraction t of the way from a to b, opaque.
ui::Pixel Mix(ui::Pixel a, ui::Pixel b, double t);

void FillRect(ui::Bitmap& target, Vec corner, Vec size, ui::Pixel colour);
void FillEllipse(ui::Bitmap& target, Vec centre, Vec radius, ui::Pixel colour);
void FillRing(ui::Bitmap& target, Vec centre, Vec radius, double thickness, ui::Pixel colour);
void FillPolygon(ui::Bitmap& target, const std::vector<Vec>& points, ui::Pixel colour);
void DrawLine(ui::Bitmap& target, Vec from, Vec to, double thickness, ui::Pixel colour);
void SetPixel(ui::Bitmap& target, int x, int y, ui::Pixel colour);

// Top to bottom; with bands >= 2 only that many colours, ordered-dithered where they meet.
void FillGradient(ui::Bitmap& target, Vec corner, Vec size, ui::Pixel top, ui::Pixel bottom,
                  int bands);
// A light laid over what is there, strongest in the middle, in rings of equal strength.
void Glow(ui::Bitmap& target, Vec centre, Vec radius, ui::Pixel colour, double strength, int rings);

// The right of the axis becomes the mirror image of its left.
void MirrorLeftToRight(ui::Bitmap& target, double axis);
// Lays a layer's opaque pixels over the picture, optionally ringed by an outline colour.
void Composite(ui::Bitmap& below, const ui::Bitmap& layer, std::optional<ui::Pixel> outline);

}  // namespace pictures
