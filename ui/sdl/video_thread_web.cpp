#include "ui/sdl/video_thread.h"

namespace ui {

// The page has no threads.
bool VideoMayStartOnAThread() { return false; }

}  // namespace ui
