/*
 * Works out how far a window can be enlarged and maps points between window and design pixels.
 * Both zoom functions share one calculation and differ in the room and frame they pass to it.
 */
#include "ui/zoom.h"

#include <algorithm>

#include "ui/form.h"

namespace ui {

namespace {

// Until the desktop says what its frame takes: a dialog's caption bar and two thin edges.
constexpr Size kFrameGuess{8, Form::kFrameHeight};

// The tighter direction decides: 1920 pixels less a frame of 8 hold a 640-wide client twice
// across. The inner max avoids dividing by zero for an empty client.
int ZoomThatFits(Size client, int scale, Size room, Size frame) {
  const int across = (room.width - frame.width) / std::max(1, client.width * scale);
  const int down = (room.height - frame.height) / std::max(1, client.height * scale);
  return std::max(1, std::min(across, down));
}

// Plain division rounds toward zero, which would put -1 / 2 at 0; this gives -1.
int FloorDiv(int v, int d) { return v >= 0 ? v / d : -((d - 1 - v) / d); }

}  // namespace

int LargestZoom(Size client, const Screen& screen) {
  return ZoomThatFits(client, screen.scale, screen.usable, screen.frame.value_or(kFrameGuess));
}

int FullScreenZoom(Size client, const Screen& screen) {
  return ZoomThatFits(client, screen.scale, screen.display, {});
}

Point Centred(Size outer, Size inner) {
  return {FloorDiv(outer.width - inner.width, 2), FloorDiv(outer.height - inner.height, 2)};
}

Point ViewMapping::ToDesign(Point window) const {
  return {FloorDiv(window.x - origin.x, scale), FloorDiv(window.y - origin.y, scale)};
}

Rect ViewMapping::ToWindow(Rect design) const {
  return {origin.x + design.left * scale, origin.y + design.top * scale, design.width * scale,
          design.height * scale};
}

}  // namespace ui
