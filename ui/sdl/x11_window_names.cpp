#include "ui/sdl/x11_window_names.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string_view>

namespace ui {
namespace {

void SetUtf8Property(Display* display, Window window, const char* name, std::string_view text) {
  XChangeProperty(display, window, XInternAtom(display, name, False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

}  // namespace

void NameX11Window(SDL_Window* window, const std::string& app_title) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (app_title.empty() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
    return;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  // The instance stays the program's name, for X resources; the class is what task bars show.
  std::string instance = program_invocation_short_name;
  XClassHint hint{instance.data(), const_cast<char*>(app_title.c_str())};
  XSetClassHint(display, xwindow, &hint);
  SetUtf8Property(display, xwindow, "WM_ICON_NAME", app_title);
  SetUtf8Property(display, xwindow, "_NET_WM_ICON_NAME", app_title);
  if (const char* caption = SDL_GetWindowTitle(window))
    SetUtf8Property(display, xwindow, "WM_NAME", caption);
  // A window list may read them as soon as the window maps.
  XSync(display, False);
}

}  // namespace ui
