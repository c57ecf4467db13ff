// Linked into the game only when it is built with the sanitizers.
#include "ui/sdl/session_bus.h"

namespace {

// Static construction runs before main starts any thread.
[[maybe_unused]] const bool kGuarded = (ui::GiveDbusAnAddressThatFailsAtOnce(), true);

}  // namespace
