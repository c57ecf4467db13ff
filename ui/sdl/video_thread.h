#pragma once

namespace ui {

// Whether SDL's video may start on a thread of its own while the program builds its first frame.
// On Windows a window's messages reach only the thread that made it, and SDL documents its video
// as the main thread's: there it starts on the main thread.
bool VideoMayStartOnAThread();

}  // namespace ui
