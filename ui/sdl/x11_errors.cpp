#include "ui/sdl/x11_errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>

namespace ui {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using LostDisplayHandler = int (*)(Display*);

// Xlib's handlers are the process's, and run on whichever thread reads the error.
std::atomic<ErrorHandler> g_previous{nullptr};
std::atomic<LostDisplayHandler> g_previous_lost{nullptr};

std::mutex g_mutex;
std::function<void()> g_close_now;
// A wake-up lags its window's destroy by a request or two; a few boxes back is plenty.
std::array<Window, 16> g_destroyed{};
std::size_t g_next_destroyed = 0;

std::mutex g_ending;

bool WeDestroyed(XID resource) {
  std::lock_guard lock(g_mutex);
  return resource != None &&
         std::find(g_destroyed.begin(), g_destroyed.end(), resource) != g_destroyed.end();
}

// On the first thread that meets the end; another that meets it meanwhile waits for the save.
void CloseFirst() {
  std::lock_guard ending(g_ending);
  std::function<void()> close_now;
  {
    std::lock_guard lock(g_mutex);
    close_now = std::exchange(g_close_now, nullptr);
  }
  if (close_now) close_now();
}

int OnError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent &&
      WeDestroyed(error->resourceid))
    return 0;
  CloseFirst();
  const ErrorHandler previous = g_previous.load();
  return previous ? previous(display, error) : 0;
}

int OnLostDisplay(Display* display) {
  CloseFirst();
  const LostDisplayHandler previous = g_previous_lost.load();
  return previous ? previous(display) : 0;
}

Window X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return None;
  return info.info.x11.window;
}

}  // namespace

X11Errors::X11Errors() {
  {
    std::lock_guard lock(g_mutex);
    g_close_now = nullptr;
    g_destroyed.fill(None);
  }
  g_previous = XSetErrorHandler(OnError);
  g_previous_lost = XSetIOErrorHandler(OnLostDisplay);
}

X11Errors::~X11Errors() {
  CloseWith(nullptr);
  // Unless another handler went over ours since; it hands on to ours, which hands on in turn.
  if (const ErrorHandler current = XSetErrorHandler(g_previous); current != OnError)
    XSetErrorHandler(current);
  if (const LostDisplayHandler current = XSetIOErrorHandler(g_previous_lost);
      current != OnLostDisplay)
    XSetIOErrorHandler(current);
}

void X11Errors::CloseWith(std::function<void()> close_now) {
  std::lock_guard lock(g_mutex);
  g_close_now = std::move(close_now);
}

void X11Errors::Destroying(SDL_Window* window) {
  const Window x11_window = X11WindowOf(window);
  if (x11_window == None) return;
  std::lock_guard lock(g_mutex);
  g_destroyed[g_next_destroyed++ % g_destroyed.size()] = x11_window;
}

}  // namespace ui
