#include "ui/sdl/system_modifiers.h"

namespace ui {

// SDL asks the X server which keys are held whenever one of its windows gains the focus.
void FollowSystemModifiers() {}

}  // namespace ui
