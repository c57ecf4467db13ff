/*
 * Loads the pictures, then goes over the list twice. The first pass finds the tallest picture in
 * each row which, with the widest cell found while loading, fixes the sheet's size before it is
 * allocated. The second draws each picture centred in its cell with its label beneath. Both passes
 * take the row from index / kColumns, so they have to keep the same order.
 */
#include "assets/pictures/tool/contact_sheet.h"

#include <algorithm>

#include "assets/pictures/tool/pixel_font.h"
#include "assets/pictures/tool/raster.h"

namespace pictures {
namespace {

constexpr int kColumns = 8;
constexpr int kGap = 12;
constexpr int kLabelScale = 2;
// The text is 5 * 2 = 10 pixels high and starts 4 below the picture, which leaves 4 of the 18
// beneath it.
constexpr int kLabelHeight = kGlyphHeight * kLabelScale + 8;
constexpr ui::Pixel kBackground = 0xFF2E2A3Au;
constexpr ui::Pixel kLabel = 0xFFF2EEF8u;
// The scene shows a 100 x 150 picture doubled; anything else is shown at its own size.
constexpr int kSceneWidth = 100;
constexpr int kSceneHeight = 150;

struct Shown {
  ui::Bitmap picture;
  std::string name;
  int scale;
};

void Blit(ui::Bitmap& target, const Shown& shown, int left, int top) {
  for (int y = 0; y < shown.picture.height * shown.scale; ++y) {
    for (int x = 0; x < shown.picture.width * shown.scale; ++x) {
      // Integer division repeats source pixels: at scale 2, x 0 and 1 both read column 0.
      SetPixel(target, left + x, top + y, shown.picture.at(x / shown.scale, y / shown.scale));
    }
  }
}

}  // namespace

ui::Bitmap MakeContactSheet(const std::vector<std::filesystem::path>& pictures) {
  std::vector<Shown> shown;
  int cell_width = 0;
  for (const auto& path : pictures) {
    ui::Bitmap picture = ui::LoadBitmapFile(path);
    const int scale = picture.width == kSceneWidth && picture.height == kSceneHeight ? 2 : 1;
    cell_width = std::max(cell_width, picture.width * scale);
    shown.push_back({std::move(picture), path.filename().string(), scale});
  }

  std::vector<int> row_heights;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i % kColumns == 0) row_heights.push_back(0);
    row_heights.back() = std::max(row_heights.back(), shown[i].picture.height * shown[i].scale);
  }
  // An empty list still counts as one column, which gives a blank sheet of 24 x 12.
  const int columns =
      std::min<int>(kColumns, static_cast<int>(std::max<std::size_t>(shown.size(), 1)));
  int height = kGap;
  for (int h : row_heights) height += h + kLabelHeight + kGap;

  ui::Bitmap sheet(kGap + columns * (cell_width + kGap), height, kBackground);
  int top = kGap;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const std::size_t row = i / kColumns;
    const int left = kGap + static_cast<int>(i % kColumns) * (cell_width + kGap);
    const int picture_width = shown[i].picture.width * shown[i].scale;
    Blit(sheet, shown[i], left + (cell_width - picture_width) / 2, top);
    const int label_width = TextWidth(shown[i].name, kLabelScale);
    DrawText(sheet, left + (cell_width - label_width) / 2, top + row_heights[row] + 4,
             shown[i].name, kLabelScale, kLabel);
    // Moves down only after a full row, since nothing follows a short last one.
    if (i % kColumns == kColumns - 1) top += row_heights[row] + kLabelHeight + kGap;
  }
  return sheet;
}

}  // namespace pictures
