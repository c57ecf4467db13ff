#include "ui/sdl/x11_close_button.h"
#include "ui/sdl/x11_window_names.h"

// The page has no X server: its tab shows the page's title, and a box has no close button.
namespace ui {

void NameX11Window(SDL_Window*, const std::string&) {}

void WithoutX11CloseButton(SDL_Window*) {}

}  // namespace ui
