#include "ui/sdl/x11_close_button.h"
#include "ui/sdl/x11_window_names.h"

// Windows has no X server: the task bar names a window by its caption,
// and a box keeps the close button Windows gives it.
namespace ui {

void NameX11Window(SDL_Window*, const std::string&) {}

void WithoutX11CloseButton(SDL_Window*) {}

}  // namespace ui
