#include "ui/sdl/session_end.h"

namespace ui {

bool SessionEndsWithoutWarning() { return true; }

// A page is never told to end: it is hidden, then maybe closed without a word. The game keeps its
// progress as it goes, and the page flushes the browser's store when it is hidden.
SessionEnd::SessionEnd() = default;

SessionEnd::~SessionEnd() = default;

void SessionEnd::Watch(SDL_Window*, std::function<void()>) {}

bool SessionEnd::Pending() const { return false; }

bool SessionEnd::Take() { return false; }

SessionEnd::SdlWake::SdlWake() = default;

SessionEnd::SdlWake::~SdlWake() = default;

}  // namespace ui
