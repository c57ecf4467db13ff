#include "ui/sdl/video_thread.h"

namespace ui {

// SDL's X11 and Wayland drivers connect to the display from any thread.
bool VideoMayStartOnAThread() { return true; }

}  // namespace ui
