#pragma once

#include <SDL.h>

namespace ui {

// Waits until SDL has an event, or for timeout_ms (-1: for ever), and takes it: true when it took
// one. Without a poll on the way, so that an idle game sleeps.
bool WaitForSdlEvent(SDL_Event& event, int timeout_ms);

}  // namespace ui
