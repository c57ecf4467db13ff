#pragma once

namespace ui {

// Without a session bus, D-Bus forks a helper to find one on the display as SDL's video starts. In
// a sanitizer build that child can wait for ever on the sanitizer's allocator lock, held at the
// fork by another thread, and SDL waits for the child. This gives D-Bus a bus that fails at once
// instead, unless the environment names one or the user's runtime folder holds one. Call it
// before any thread starts: it sets the environment.
void GiveDbusAnAddressThatFailsAtOnce();

}  // namespace ui
