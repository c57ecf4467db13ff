#pragma once

#include "ui/geometry.h"

namespace ui {

// Where the main window is shown, in the pixels windows are drawn in, and the scale that suits it
// before the player's zoom for a main window of the client's size: a desktop's display enlarges
// on a high-resolution screen as far as the window fits; a page's, the browser window's inside,
// takes the largest whole zoom that fits.
struct DisplayArea {
  Size whole;
  // Without the desktop's panels.
  Size usable;
  int scale = 1;
};
DisplayArea DisplayAreaOf(int display, Size client);
// The area may have changed its size since last asked, as a browser's window does.
bool DisplayAreaResized();

}  // namespace ui
