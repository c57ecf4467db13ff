/*
 * The Windows answer is a constant, needing no call to SDL.
 */
#include "ui/sdl/video_thread.h"

namespace ui {

bool VideoMayStartOnAThread() { return false; }

}  // namespace ui
