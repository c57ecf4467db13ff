/*
 * Holds integer points, sizes and rectangles, with the overlap and union that clipping and
 * repainting rest on. A rectangle's right() and bottom() lie one past its last pixel, so
 * neighbours side by side share no point.
 */
#pragma once

#include <algorithm>

namespace ui {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const {
    return p.x >= left && p.y >= top && p.x < right() && p.y < bottom();
  }
  Rect offset(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
  // {0, 0, 10, 10} and {6, 4, 10, 10} give {6, 4, 4, 6}; without overlap the result is all zero.
  Rect intersect(const Rect& o) const {
    int l = std::max(left, o.left), t = std::max(top, o.top);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
  }
  Rect unite(const Rect& o) const {
    // An empty rectangle is left out, or a default one would stretch the union to the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(left, o.left), t = std::min(top, o.top);
    int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace ui
