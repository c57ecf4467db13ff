#include "ui/sdl/system_modifiers.h"

namespace ui {

// The browser gives every key event the modifiers held with it.
void FollowSystemModifiers() {}

}  // namespace ui
