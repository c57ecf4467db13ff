#pragma once

#include "ui/backend.h"
#include "ui/geometry.h"

namespace ui {

// The largest whole zoom, 1 at least, at which a window of the client's design size, at the
// display's scale and with its frame, fits the usable area.
int LargestZoom(Size client, const Screen& screen);
// The largest whole zoom, 1 at least, at which the client alone fits the whole display.
int FullScreenZoom(Size client, const Screen& screen);
// Where inner stands when centred in outer; negative when it is the larger.
Point Centred(Size outer, Size inner);

// How design pixels sit in a window: each is scale × scale of its pixels, from origin on.
struct ViewMapping {
  int scale = 1;
  Point origin;

  // Rounds down, so a drag that leaves the game past its left or top edge stays outside it.
  Point ToDesign(Point window) const;
  Rect ToWindow(Rect design) const;
};

}  // namespace ui
