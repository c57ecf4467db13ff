/*
 * Keeps boxes as a list of layers and paints the shown ones over a copy of the main window's
 * frame. List order is stacking order: painting runs from front to back of the list, while input
 * looks from the back for the last shown layer. A box is added hidden and gets its place when
 * shown; setters for an unknown box do nothing.
 */
#include "ui/sdl/box_layers.h"

#include <algorithm>

#include "ui/color.h"
#include "ui/font.h"
#include "ui/zoom.h"

namespace ui {
namespace {

// A desktop's box frame: a border, and the caption bar above the client.
constexpr int kBorder = 1;
// Includes the border line above the caption, so the bar itself is 17 high.
constexpr int kCaptionHeight = 18;
constexpr Pixel kBorderPixel = ToPixel(0x404040);
constexpr Pixel kCaptionPixel = ToPixel(clNavy);

void Fill(Bitmap& target, Rect r, Pixel p) {
  r = r.intersect({0, 0, target.width, target.height});
  for (int y = r.top; y < r.bottom(); ++y)
    std::fill_n(&target.pixels[static_cast<std::size_t>(y) * target.width + r.left], r.width, p);
}

// Clips to the target, and skips the same part of the source: at x = -3, each row starts from
// source column 3.
void Copy(Bitmap& target, const Bitmap& source, Point at) {
  const Rect r =
      Rect{at.x, at.y, source.width, source.height}.intersect({0, 0, target.width, target.height});
  for (int y = r.top; y < r.bottom(); ++y)
    std::copy_n(&source.pixels[static_cast<std::size_t>(y - at.y) * source.width + r.left - at.x],
                r.width, &target.pixels[static_cast<std::size_t>(y) * target.width + r.left]);
}

}  // namespace

void BoxLayers::Add(WindowId box, const std::string& title, Size client) {
  layers_.push_back(Layer{box, title, client, {}, {}, false});
}

void BoxLayers::Remove(WindowId box) {
  std::erase_if(layers_, [&](const Layer& layer) { return layer.id == box; });
}

bool BoxLayers::Has(WindowId box) const { return Find(box) != nullptr; }

void BoxLayers::SetTitle(WindowId box, const std::string& title) {
  if (Layer* layer = Find(box)) layer->title = title;
}

void BoxLayers::SetClientSize(WindowId box, Size client) {
  if (Layer* layer = Find(box)) layer->client = client;
}

// Showing a box again recentres it with its current client size; SetClientSize alone leaves the
// origin as it was.
void BoxLayers::Show(WindowId box, Size game) {
  const auto found = std::find_if(layers_.begin(), layers_.end(),
                                  [&](const Layer& layer) { return layer.id == box; });
  if (found == layers_.end()) return;
  // Moved out before the erase, which invalidates the iterator; appending then makes it topmost.
  Layer layer = std::move(*found);
  layers_.erase(found);
  const Size outer{layer.client.width + 2 * kBorder,
                   layer.client.height + 2 * kBorder + kCaptionHeight};
  const Point corner = Centred(game, outer);
  // The origin is the client's corner, 1 right of and 19 below the frame's.
  layer.origin = {corner.x + kBorder, corner.y + kBorder + kCaptionHeight};
  layer.shown = true;
  layers_.push_back(std::move(layer));
}

void BoxLayers::SetFrame(WindowId box, const Bitmap& frame) {
  if (Layer* layer = Find(box)) layer->frame = frame;
}

// A 640 × 480 game leaves 638 × 460.
Size BoxLayers::LargestClient(Size game) {
  return {game.width - 2 * kBorder, game.height - 2 * kBorder - kCaptionHeight};
}

std::optional<WindowId> BoxLayers::Top() const {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
    if (layer->shown) return layer->id;
  return std::nullopt;
}

// Points left of or above the client come out negative; with no box shown the point is unchanged.
Point BoxLayers::InTop(Point in_main) const {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
    if (layer->shown) return {in_main.x - layer->origin.x, in_main.y - layer->origin.y};
  return in_main;
}

Bitmap BoxLayers::Compose(const Bitmap& main, int scale, TextRenderer& text) const {
  Bitmap composed = main;
  for (const Layer& layer : layers_) {
    if (!layer.shown) continue;
    const Rect client{layer.origin.x, layer.origin.y, layer.client.width, layer.client.height};
    const Rect outer{client.left - kBorder, client.top - kBorder - kCaptionHeight,
                     client.width + 2 * kBorder, client.height + 2 * kBorder + kCaptionHeight};
    const ViewMapping mapping{scale, {}};
    // Fills the whole outer box; caption and client then cover all but the border lines, including
    // one between them.
    Fill(composed, mapping.ToWindow(outer), kBorderPixel);
    const Rect caption{client.left, outer.top + kBorder, client.width, kCaptionHeight - kBorder};
    Fill(composed, mapping.ToWindow(caption), kCaptionPixel);
    const TFont font{"ＭＳ Ｐゴシック", 12, true, false, clWhite};
    const Rect caption_pixels = mapping.ToWindow(caption);
    text.DrawText(
        font, layer.title, composed, caption_pixels.left + 4 * scale,
        caption_pixels.top + (kCaptionHeight - kBorder - text.LineHeight(font)) / 2 * scale,
        caption_pixels, scale);
    // The frame is already at scale, so only its position is multiplied.
    Copy(composed, layer.frame, {client.left * scale, client.top * scale});
  }
  return composed;
}

BoxLayers::Layer* BoxLayers::Find(WindowId box) {
  for (Layer& layer : layers_)
    if (layer.id == box) return &layer;
  return nullptr;
}

const BoxLayers::Layer* BoxLayers::Find(WindowId box) const {
  for (const Layer& layer : layers_)
    if (layer.id == box) return &layer;
  return nullptr;
}

}  // namespace ui
