/*
 * Keeps a bitmap and paints it unscaled from the control's top left corner. The picture comes from
 * a file or from TCanvas, whose drawing calls get their target through PictureForDrawing, which
 * makes a white one of the control's size when there is none.
 */
#include "ui/image.h"

#include <algorithm>
#include <vector>

namespace ui {

TImage::TImage(Control* parent, std::string name, Rect bounds)
    : Control(parent, std::move(name), bounds), canvas_(*this) {}

Bitmap& TImage::PictureForDrawing() {
  if (picture_.empty()) picture_ = Bitmap(Width(), Height(), ToPixel(clWhite));
  // Called before the caller has drawn anything, which works because this only marks the area; the
  // form paints it at its next Update.
  Invalidate();
  return picture_;
}

void TImage::LoadFromFile(const std::filesystem::path& path) {
  picture_ = LoadBitmapFile(path);
  if (AutoSize) SetBounds({Left(), Top(), picture_.width, picture_.height});
  Invalidate();
}

void TImage::Paint(Painter& painter) {
  if (picture_.empty()) return;
  Rect r = FormRect();
  painter.Blit(picture_, {0, 0, picture_.width, picture_.height}, {r.left, r.top});
}

// The right and bottom edges are exclusive: 2 to 6 covers pixels 2 to 5. Each side is clipped on
// its own, so a side outside the picture is not drawn at all.
void TCanvas::Rectangle(int left, int top, int right, int bottom) {
  Bitmap& target = image_.PictureForDrawing();
  Rect r{left, top, right - left, bottom - top};
  Rect all{0, 0, target.width, target.height};
  auto fill = [&](Rect area, TColor color) {
    area = area.intersect(all);
    Pixel p = ToPixel(color);
    if (area.empty()) return;
    for (int y = area.top; y < area.bottom(); ++y)
      std::fill_n(target.row(y) + area.left, area.width, p);
  };
  fill(r, BrushColor);
  fill({r.left, r.top, r.width, 1}, clBlack);
  fill({r.left, r.bottom() - 1, r.width, 1}, clBlack);
  fill({r.left, r.top, 1, r.height}, clBlack);
  fill({r.right() - 1, r.top, 1, r.height}, clBlack);
}

void TCanvas::StretchDraw(const Bitmap& source, Rect source_rect, Rect dest) {
  Bitmap& target = image_.PictureForDrawing();
  if (source_rect.empty() || dest.empty()) return;
  Rect clip = dest.intersect({0, 0, target.width, target.height});
  if (clip.empty()) return;
  // The source column of each destination column, -1 outside the source.
  std::vector<int> columns(static_cast<std::size_t>(clip.width));
  for (int x = clip.left; x < clip.right(); ++x) {
    // Measured from dest, not from clip, so cutting off a part does not shift the rest. Two source
    // columns over six pixels give 0, 0, 0, 1, 1, 1.
    int sx = source_rect.left + (x - dest.left) * source_rect.width / dest.width;
    columns[x - clip.left] = sx >= 0 && sx < source.width ? sx : -1;
  }
  int last_sy = -1;
  for (int y = clip.top; y < clip.bottom(); ++y) {
    int sy = source_rect.top + (y - dest.top) * source_rect.height / dest.height;
    if (sy < 0 || sy >= source.height) continue;
    Pixel* to = target.row(y) + clip.left;
    // A row that repeats the source row above it is a copy of that row.
    if (sy == last_sy && y > clip.top) {
      // Rows lie end to end, so the row above starts target.width pixels earlier.
      std::copy_n(to - target.width, clip.width, to);
      continue;
    }
    const Pixel* from = source.row(sy);
    for (int i = 0; i < clip.width; ++i)
      if (columns[i] >= 0) to[i] = from[columns[i]];
    last_sy = sy;
  }
}

}  // namespace ui
