/*
 * Draws shapes, gradients and layers straight into a bitmap with hard edges. Area shapes paint a
 * pixel when its centre, at x + 0.5 and y + 0.5, is inside. They hand a bounding box to
 * ForPixelsIn, which clips it to the target, so their callbacks can write without a bounds check;
 * code that works out single pixels uses SetPixel, which checks for itself. Glow and Composite
 * also read alpha, to tell drawn pixels from empty ones.
 */
#include "assets/pictures/tool/raster.h"

#include <algorithm>
#include <cmath>

namespace pictures {
namespace {

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Thresholds run from 1/32 to 31/32, so a level exactly on a band is never pushed to the next. The
// pattern repeats every four pixels.
double DitherThreshold(int x, int y) { return (kBayer4[y & 3][x & 3] + 0.5) / 16.0; }

bool Opaque(ui::Pixel p) { return (p >> 24) != 0; }

// Calls visit(x, y) for every pixel of the target whose centre lies in the box.
template <typename Visit>
void ForPixelsIn(ui::Bitmap& target, Vec low, Vec high, Visit visit) {
  // A box from 2 to 5 covers pixels 2, 3 and 4, as ceil(1.5) = 2 and floor(4.5) = 4. A box wholly
  // outside the target leaves an empty range.
  const int x0 = std::max(0, static_cast<int>(std::ceil(low.x - 0.5)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(low.y - 0.5)));
  const int x1 = std::min(target.width - 1, static_cast<int>(std::floor(high.x - 0.5)));
  const int y1 = std::min(target.height - 1, static_cast<int>(std::floor(high.y - 0.5)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) visit(x, y);
  }
}

// Gives the squared distance scaled by the radii: below 1 inside, 1 on the edge. The radii must
// not be zero, which callers check first.
double EllipseDistance(Vec centre, Vec radius, int x, int y) {
  const double dx = (x + 0.5 - centre.x) / radius.x, dy = (y + 0.5 - centre.y) / radius.y;
  return dx * dx + dy * dy;
}

}  // namespace

// The result is opaque whatever the alpha of a and b. Channels round to the nearest value: 0 and
// 255 at t = 0.5 give 128.
ui::Pixel Mix(ui::Pixel a, ui::Pixel b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  ui::Pixel out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const double ca = (a >> shift) & 0xFFu, cb = (b >> shift) & 0xFFu;
    out |= static_cast<ui::Pixel>(std::floor(ca + (cb - ca) * t + 0.5)) << shift;
  }
  return out;
}

void SetPixel(ui::Bitmap& target, int x, int y, ui::Pixel colour) {
  if (x >= 0 && y >= 0 && x < target.width && y < target.height) target.at(x, y) = colour;
}

void FillRect(ui::Bitmap& target, Vec corner, Vec size, ui::Pixel colour) {
  ForPixelsIn(target, corner, {corner.x + size.x, corner.y + size.y},
              [&](int x, int y) { target.at(x, y) = colour; });
}

void FillEllipse(ui::Bitmap& target, Vec centre, Vec radius, ui::Pixel colour) {
  if (radius.x <= 0 || radius.y <= 0) return;
  ForPixelsIn(target, {centre.x - radius.x, centre.y - radius.y},
              {centre.x + radius.x, centre.y + radius.y}, [&](int x, int y) {
                if (EllipseDistance(centre, radius, x, y) <= 1.0) target.at(x, y) = colour;
              });
}

void FillRing(ui::Bitmap& target, Vec centre, Vec radius, double thickness, ui::Pixel colour) {
  if (radius.x <= 0 || radius.y <= 0) return;
  // The thickness is taken inwards from the outer radius. Once it reaches either radius no hole is
  // left, and the ring becomes a filled ellipse.
  const Vec inner{radius.x - thickness, radius.y - thickness};
  ForPixelsIn(target, {centre.x - radius.x, centre.y - radius.y},
              {centre.x + radius.x, centre.y + radius.y}, [&](int x, int y) {
                const bool in_outer = EllipseDistance(centre, radius, x, y) <= 1.0;
                const bool in_inner =
                    inner.x > 0 && inner.y > 0 && EllipseDistance(centre, inner, x, y) < 1.0;
                if (in_outer && !in_inner) target.at(x, y) = colour;
              });
}

void FillPolygon(ui::Bitmap& target, const std::vector<Vec>& points, ui::Pixel colour) {
  if (points.size() < 3) return;
  std::vector<double> crossings;
  for (int y = 0; y < target.height; ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vec a = points[i], b = points[(i + 1) % points.size()];
      // Half-open in y, so a vertex shared by two edges is counted once.
      if ((a.y <= cy) != (b.y <= cy)) {
        // The test above guarantees that a.y and b.y differ, so this cannot divide by zero.
        crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
    }
    // Sorted crossings pair up as entry and exit, so an area the outline covers twice stays
    // unpainted.
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      ForPixelsIn(target, {crossings[i], y + 0.0}, {crossings[i + 1], y + 1.0},
                  [&](int x, int row) { target.at(x, row) = colour; });
    }
  }
}

void DrawLine(ui::Bitmap& target, Vec from, Vec to, double thickness, ui::Pixel colour) {
  if (thickness <= 1.0) {
    // One pixel a step along the longer axis: a clean line, never a doubled one.
    const double dx = to.x - from.x, dy = to.y - from.y;
    // A line from 0 0 to 4 2 takes 4 steps and paints 5 pixels, both ends included, with y going
    // 0, 0, 1, 1, 2. Equal ends give no steps and a single pixel.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i <= steps; ++i) {
      const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
      SetPixel(target, static_cast<int>(std::floor(from.x + dx * t)),
               static_cast<int>(std::floor(from.y + dy * t)), colour);
    }
    return;
  }
  const double r = thickness / 2, dx = to.x - from.x, dy = to.y - from.y;
  const double length2 = dx * dx + dy * dy;
  ForPixelsIn(target, {std::min(from.x, to.x) - r, std::min(from.y, to.y) - r},
              {std::max(from.x, to.x) + r, std::max(from.y, to.y) + r}, [&](int x, int y) {
                const double px = x + 0.5 - from.x, py = y + 0.5 - from.y;
                // Finds the nearest point on the segment as a fraction of its length. Clamping
                // rounds the ends, and a segment of no length becomes a disc.
                const double t =
                    length2 == 0 ? 0.0 : std::clamp((px * dx + py * dy) / length2, 0.0, 1.0);
                const double ex = px - dx * t, ey = py - dy * t;
                if (ex * ex + ey * ey <= r * r) target.at(x, y) = colour;
              });
}

void FillGradient(ui::Bitmap& target, Vec corner, Vec size, ui::Pixel top, ui::Pixel bottom,
                  int bands) {
  if (size.y <= 0) return;
  ForPixelsIn(target, corner, {corner.x + size.x, corner.y + size.y}, [&](int x, int y) {
    const double t = std::clamp((y + 0.5 - corner.y) / size.y, 0.0, 1.0);
    // Also keeps the divisions by bands - 1 below from dividing by zero.
    if (bands < 2) {
      target.at(x, y) = Mix(top, bottom, t);
      return;
    }
    const double level = t * (bands - 1);
    double band = std::floor(level);
    // With 3 bands, t = 0.3 gives level 0.6: pixels whose threshold is under 0.6 take band 1, the
    // others band 0, which mixes the two colours by eye.
    if (level - band > DitherThreshold(x, y)) band += 1;
    target.at(x, y) = Mix(top, bottom, std::min(band, bands - 1.0) / (bands - 1));
  });
}

void Glow(ui::Bitmap& target, Vec centre, Vec radius, ui::Pixel colour, double strength,
          int rings) {
  if (radius.x <= 0 || radius.y <= 0 || rings < 1) return;
  ForPixelsIn(target, {centre.x - radius.x, centre.y - radius.y},
              {centre.x + radius.x, centre.y + radius.y}, [&](int x, int y) {
                const double d = std::sqrt(EllipseDistance(centre, radius, x, y));
                // Empty pixels are skipped because Mix returns an opaque colour and would fill in
                // the layer around the drawing.
                if (d >= 1.0 || !Opaque(target.at(x, y))) return;
                // Rounds up to whole rings: with 4 rings, d = 0.3 gives 2.8, then 3, so 0.75 of
                // the strength. The outermost ring still gets a quarter.
                const double ring = std::ceil((1.0 - d) * rings) / rings;
                target.at(x, y) = Mix(target.at(x, y), colour, strength * ring);
              });
}

void MirrorLeftToRight(ui::Bitmap& target, double axis) {
  for (int y = 0; y < target.height; ++y) {
    for (int x = 0; x + 0.5 < axis; ++x) {
      // With the axis at 50, column 49 goes to 50 and column 0 to 99. At 50.5, column 50 is the
      // middle and stays as it is.
      const int mirrored = static_cast<int>(std::floor(2 * axis - 1 - x + 0.5));
      if (mirrored > x) SetPixel(target, mirrored, y, target.at(x, y));
    }
  }
}

// Writes to below without a bounds check, so it must be at least as large as the layer.
void Composite(ui::Bitmap& below, const ui::Bitmap& layer, std::optional<ui::Pixel> outline) {
  const auto opaque_at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < layer.width && y < layer.height && Opaque(layer.at(x, y));
  };
  for (int y = 0; y < layer.height; ++y) {
    for (int x = 0; x < layer.width; ++x) {
      // The outline goes on empty pixels with an opaque neighbour left, right, above or below;
      // diagonals do not count. Neighbours are read from the layer, which is not changed, so the
      // outline cannot grow from itself.
      if (Opaque(layer.at(x, y))) {
        below.at(x, y) = layer.at(x, y);
      } else if (outline && (opaque_at(x - 1, y) || opaque_at(x + 1, y) || opaque_at(x, y - 1) ||
                             opaque_at(x, y + 1))) {
        below.at(x, y) = *outline;
      }
    }
  }
}

}  // namespace pictures
