#include "ui/sdl/x11_close_button.h"
#include "ui/sdl/x11_errors.h"
#include "ui/sdl/x11_window_names.h"

// Windows and the page have no X server: the task bar or the tab names a window by its caption or
// the page's title, a box keeps the close button Windows gives it or has none in the page, and no
// library ends the program for an error of the display's.
namespace ui {

void NameX11Window(SDL_Window*, const std::string&) {}

void WithoutX11CloseButton(SDL_Window*) {}

X11Errors::X11Errors() = default;
X11Errors::~X11Errors() = default;
void X11Errors::CloseWith(std::function<void()>) {}
void X11Errors::Destroying(SDL_Window*) {}

}  // namespace ui
