#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/bitmap.h"
#include "ui/geometry.h"
#include "ui/text_renderer.h"

namespace ui {

// Boxes drawn over the main window, for a video driver with one window only (the page's canvas):
// each box framed with its caption as a desktop would, centred on the game, the last shown on top.
// Places are in the main window's design pixels.
class BoxLayers {
 public:
  void Add(WindowId box, const std::string& title, Size client);
  void Remove(WindowId box);
  bool Has(WindowId box) const;
  void SetTitle(WindowId box, const std::string& title);
  void SetClientSize(WindowId box, Size client);
  // Centres the box on the game and puts it on top.
  void Show(WindowId box, Size game);
  // The box's frame, at the scale the main window's is drawn.
  void SetFrame(WindowId box, const Bitmap& frame);

  // The largest client of a box that fits on the game with its frame.
  static Size LargestClient(Size game);

  // The box that takes the input, if one is shown.
  std::optional<WindowId> Top() const;
  // The point of the main window's design pixels in the top box's.
  Point InTop(Point in_main) const;
  // The main window's frame with every shown box over it.
  Bitmap Compose(const Bitmap& main, int scale, TextRenderer& text) const;

 private:
  struct Layer {
    WindowId id = 0;
    std::string title;
    Size client;
    // The client's top-left corner.
    Point origin;
    Bitmap frame;
    bool shown = false;
  };
  Layer* Find(WindowId box);
  const Layer* Find(WindowId box) const;
  std::vector<Layer> layers_;
};

}  // namespace ui
