#include "ui/sdl/x11_close_button.h"
#include "ui/sdl/x11_wait.h"
#include "ui/sdl/x11_window_names.h"

// Windows has no X server: the game waits as SDL does, the task bar names a window by its caption,
// and a box keeps the close button Windows gives it.
namespace ui {

std::unique_ptr<X11Wait> X11Wait::For(SDL_Window*) { return nullptr; }

X11Wait::~X11Wait() = default;

bool X11Wait::Wait(int) { return false; }

void NameX11Window(SDL_Window*, const std::string&) {}

void WithoutX11CloseButton(SDL_Window*) {}

}  // namespace ui
