#include "ui/sdl/sdl_backend.h"

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ui/freed_memory.h"
#include "ui/sdl/box_layers.h"
#include "ui/sdl/box_owner.h"
#include "ui/sdl/clipboard.h"
#include "ui/sdl/display_area.h"
#include "ui/sdl/event_wait.h"
#include "ui/sdl/sdl_keys.h"
#include "ui/sdl/session_end.h"
#include "ui/sdl/system_modifiers.h"
#include "ui/sdl/text_field.h"
#include "ui/sdl/ttf_text_renderer.h"
#include "ui/sdl/video_thread.h"
#include "ui/sdl/window_icon.h"
#include "ui/sdl/x11_close_button.h"
#include "ui/sdl/x11_errors.h"
#include "ui/sdl/x11_window_names.h"
#include "ui/zoom.h"

namespace ui {
namespace {

// Sleeping this long between pumps keeps the window manager's ping answered.
constexpr int kPumpSliceMs = 10;
// Without shared memory Xlib copies an image narrower than the window into a buffer of its own,
// which it keeps for good at the size of the largest such image; one that fits its 16 KiB request
// buffer beside the request's header needs no such copy.
constexpr int kBandBytes = 16 * 1024 - 64;
// How long after the last present the game counts as idle, and what the work before freed in
// pieces goes back to the system.
constexpr std::int64_t kTrimAfterMs = 1000;

// Read from the system directly. SDL's count of milliseconds rounds up for part of every second and
// then stands still for 2 ms, so a timer set from it woke the idle wait early about once a second.
std::int64_t MonotonicMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1'000'000;
}

[[noreturn]] void Fail(const char* call) {
  throw std::runtime_error(std::string(call) + ": " + SDL_GetError());
}

template <auto Destroy>
struct SdlDeleter {
  template <class T>
  void operator()(T* p) const {
    Destroy(p);
  }
};

// Whether SDL_VIDEODRIVER, a comma-separated list, names the driver.
bool DriverAskedFor(const char* driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string_view list = asked ? asked : "";
  while (!list.empty()) {
    const std::string_view name = list.substr(0, list.find(','));
    if (name.size() == std::strlen(driver) &&
        SDL_strncasecmp(name.data(), driver, name.size()) == 0)
      return true;
    list.remove_prefix(std::min(list.size(), name.size() + 1));
  }
  return false;
}

// Without a display SDL quietly falls back to a driver that draws nowhere, and the game would run
// unseen for ever; such a driver is used only when asked for by name.
void RefuseToDrawNowhere() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) ||
      DriverAskedFor(driver))
    return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  throw std::runtime_error(
      "no display: start the game inside a desktop session (DISPLAY or WAYLAND_DISPLAY), or set "
      "SDL_VIDEODRIVER=offscreen to run it without a window on purpose");
}

// Hints SDL's video reads as it starts. SDL's hints are not locked, so they are all set before
// it starts on another thread.
void SetVideoHints() {
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // Else the window surface first opens an OpenGL context only to ask who made the driver.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A click that activates a window also presses what it lands on, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Closing the last window is a close request like any other, not a second one as SDL_QUIT.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // A game played with the mouse and left alone lets the desktop blank as it would.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

// SDL's video and event subsystems.
class VideoSession {
 public:
  VideoSession() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) Fail("SDL_Init");
    RefuseToDrawNowhere();
    FollowSystemModifiers();
    // SDL starts text input with the video, and keys an input method takes never arrive as keys.
    SDL_StopTextInput();
    // Dropped files carry strings to free; we take none, and so the windows accept none.
    for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
      SDL_EventState(type, SDL_IGNORE);
  }
  ~VideoSession() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }
  VideoSession(const VideoSession&) = delete;
  VideoSession& operator=(const VideoSession&) = delete;
};

// The rectangle as bands small enough for Xlib's request buffer; a full-width one is sent as it is.
void AddBands(std::vector<SDL_Rect>& areas, Rect r, const SDL_Surface& surface) {
  const int row_bytes = r.width * surface.format->BytesPerPixel;
  const int rows = r.width == surface.w ? r.height : std::max(1, kBandBytes / row_bytes);
  for (int top = r.top; top < r.bottom(); top += rows)
    areas.push_back({r.left, top, r.width, std::min(rows, r.bottom() - top)});
}

// A window as asked for, which becomes an SDL window once SDL is connected to the display.
struct SdlWindow {
  std::string title;
  int client_width = 0;
  int client_height = 0;
  std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>> window;
  bool shown = false;
  Bitmap icon;
  bool close_button = true;
  bool full_screen = false;
  // Where the window was centred before it went full screen.
  SDL_Point windowed_centre{};
  // The buffer the last present went to and the frame's size then: a new buffer or frame is
  // copied whole.
  SDL_Surface* surface = nullptr;
  Size surface_size;
  Size frame_size;

  // The window's own buffer keeps what was copied into it, so only changed rectangles go out.
  SDL_Surface* Surface() {
    SDL_Surface* surface = SDL_GetWindowSurface(window.get());
    if (surface == nullptr) Fail("SDL_GetWindowSurface");
    return surface;
  }
};

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// SDL talks to the input method over D-Bus, whose globals live until dbus_shutdown; SDL leaves that
// call to the program, and no program may make it while anything else could use the bus.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

struct OneHeap {
  OneHeap() { AllocateFromOneHeap(); }
};

struct SdlBackend::Impl {
  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Before any thread starts.
  OneHeap one_heap;
  // Next, so that the fonts are found while SDL connects to the display.
  TtfTextRenderer text;
  SessionEnd session_end;
  // Around SDL's video, which starts on the thread below and ends with the members after it.
  X11Errors x11_errors;
  // SDL connects to the display on a thread of its own, while the program builds its first
  // frame; whatever needs the display waits for it in Connected().
  std::thread connecting;
  std::optional<VideoSession> video;
  std::exception_ptr connect_error;
  bool connected = false;
  // Made at the first wait, after the first paint; SDL's events are up by then.
  std::optional<SessionEnd::SdlWake> session_end_wake;
  std::map<WindowId, SdlWindow> windows;
  // Our windows by SDL's numbers for them, which exist only once the display does.
  std::map<Uint32, WindowId> by_sdl_id;
  WindowId next_window = 1;
  WindowId main_window = 0;
  std::string app_title;
  std::function<void()> close_now;
  // Guesses until the display is connected and the main window made; then the scale is the
  // display's times the view's zoom.
  int display_scale = 1;
  int scale = 1;
  bool scale_settled = false;
  // The event a wait took from SDL's queue, which the next poll hands out first.
  std::optional<Event> lookahead;
  // The main window has been shown once.
  bool started = false;
  // Where boxes are drawn over the main window: they, and the main window's last frame under them.
  const bool boxes_are_layers = BoxesAreLayers();
  BoxLayers layers;
  Bitmap main_frame;
  // Set by a present, cleared by the trim a wait makes once it is due.
  std::optional<std::int64_t> trim_due_ms;

  // Where text input was asked for, in design pixels, if it was; SDL starts it once connected.
  std::optional<Rect> text_input;
  WindowId text_input_window = 0;
  // The last key pressed came with Ctrl: the text SDL makes of it right after types nothing.
  bool ctrl_key_pressed = false;

  void Connected();
  void ApplyTextInput();
  SdlWindow& Made(WindowId id);
  WindowId Ours(Uint32 sdl_id) const;
  ViewMapping MappingOf(WindowId id) const;
  Point Unscaled(WindowId id, int x, int y) const { return MappingOf(id).ToDesign({x, y}); }
  // The window at its client size and the scale, centred on the point.
  void Place(SdlWindow& w, SDL_Point centre);
  void SetFullScreen(SdlWindow& w, bool full_screen);
  // The windows take the scale that suits the display area now, at the same zoom; resized, they
  // are drawn anew.
  void FollowDisplayArea(SdlBackend& backend);
  std::optional<Event> Translate(const SDL_Event& e);
  bool Layered(WindowId id) const { return layers.Has(id); }
  // Input to the main window goes to the top box over it, in the box's own pixels.
  void ToTopBox(Event& event) const;
  void PresentToWindow(WindowId window, const Bitmap& frame, std::span<const Rect> rects);
  void PresentComposed(std::span<const Rect> rects);
};

void SdlBackend::Impl::ToTopBox(Event& event) const {
  const auto top = layers.Top();
  if (!top || event.window != main_window) return;
  event.window = *top;
  event.pos = layers.InTop(event.pos);
}

void SdlBackend::Impl::PresentComposed(std::span<const Rect> rects) {
  if (!layers.Top()) {
    PresentToWindow(main_window, main_frame, rects);
    return;
  }
  const Bitmap composed = layers.Compose(main_frame, scale, text);
  const Rect whole{0, 0, composed.width, composed.height};
  PresentToWindow(main_window, composed, {&whole, 1});
}

SdlBackend::Impl::Impl() {
  SetVideoHints();
  // Starts SDL's clock here, where nothing else is using SDL yet.
  SDL_GetTicks64();
  auto connect = [this] {
    try {
      video.emplace();
    } catch (...) {
      connect_error = std::current_exception();
    }
  };
  if (!VideoMayStartOnAThread()) {
    connect();
    return;
  }
  connecting = std::thread([connect] {
    connect();
    // SDL frees what it keeps for a thread only for threads it made itself.
    SDL_TLSCleanup();
  });
}

SdlBackend::Impl::~Impl() {
  if (connecting.joinable()) connecting.join();
}

void SdlBackend::Impl::Connected() {
  if (!connected) {
    if (connecting.joinable()) connecting.join();
    connected = true;
    if (!connect_error) {
      // Sound servers list our streams under it, too.
      if (!app_title.empty()) SDL_SetHint(SDL_HINT_APP_NAME, app_title.c_str());
      scale = display_scale = DisplayAreaOf(0, {}).scale;
    }
  }
  if (connect_error) std::rethrow_exception(connect_error);
}

void SdlBackend::Impl::ApplyTextInput() {
  if (!text_input) {
    StopTyping();
    return;
  }
  const Rect c = MappingOf(text_input_window).ToWindow(*text_input);
  StartTypingAt({c.left, c.top, c.width, c.height});
}

SdlWindow& SdlBackend::Impl::Made(WindowId id) {
  SdlWindow& w = windows.at(id);
  if (w.window) return w;
  Connected();
  if (!scale_settled) {
    // The main window has to fit on the screen.
    const SdlWindow& main = windows.at(main_window);
    scale = display_scale = DisplayAreaOf(0, {main.client_width, main.client_height}).scale;
    scale_settled = true;
    ApplyTextInput();
  }
  w.window.reset(SDL_CreateWindow(w.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, w.client_width) * scale,
                                  std::max(1, w.client_height) * scale, SDL_WINDOW_HIDDEN));
  if (!w.window) Fail("SDL_CreateWindow");
  NameX11Window(w.window.get(), app_title);
  SetSdlWindowIcon(w.window.get(), w.icon);
  if (!w.close_button) WithoutX11CloseButton(w.window.get());
  by_sdl_id[SDL_GetWindowID(w.window.get())] = id;
  if (id == main_window) {
    session_end.Watch(w.window.get(), close_now);
    x11_errors.CloseWith([this] {
      if (close_now) close_now();
    });
  }
  return w;
}

WindowId SdlBackend::Impl::Ours(Uint32 sdl_id) const {
  const auto found = by_sdl_id.find(sdl_id);
  return found == by_sdl_id.end() ? 0 : found->second;
}

ViewMapping SdlBackend::Impl::MappingOf(WindowId id) const {
  const auto found = windows.find(id);
  if (found == windows.end() || !found->second.full_screen) return {scale, {}};
  const SdlWindow& w = found->second;
  int width = 0, height = 0;
  SDL_GetWindowSize(w.window.get(), &width, &height);
  return {scale, Centred({width, height}, {w.client_width * scale, w.client_height * scale})};
}

void SdlBackend::Impl::Place(SdlWindow& w, SDL_Point centre) {
  const int width = std::max(1, w.client_width) * scale;
  const int height = std::max(1, w.client_height) * scale;
  SDL_SetWindowSize(w.window.get(), width, height);
  SDL_SetWindowPosition(w.window.get(), centre.x - width / 2, centre.y - height / 2);
}

void SdlBackend::Impl::SetFullScreen(SdlWindow& w, bool full_screen) {
  if (full_screen) {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w.window.get(), &x, &y);
    SDL_GetWindowSize(w.window.get(), &width, &height);
    w.windowed_centre = {x + width / 2, y + height / 2};
  }
  if (SDL_SetWindowFullscreen(w.window.get(), full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Fail("SDL_SetWindowFullscreen");
  w.full_screen = full_screen;
  if (full_screen) return;
  // A move made before the window manager has framed the window again is taken as the frame's
  // place, and the window comes back lower by its title bar; without a manager there is no frame.
  int top = 0;
  for (int waited = 0; waited < 200; waited += 10) {
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(w.window.get(), &top, nullptr, nullptr, nullptr) == 0 && top > 0)
      break;
    SDL_Delay(10);
  }
  // Without a window manager nobody gives the window its size and place back.
  Place(w, w.windowed_centre);
}

void SdlBackend::Impl::FollowDisplayArea(SdlBackend& backend) {
  const SdlWindow& main = windows.at(main_window);
  const int now = DisplayAreaOf(0, {main.client_width, main.client_height}).scale;
  if (now == display_scale) return;
  const int zoom = scale / display_scale;
  display_scale = now;
  backend.SetView(now * zoom, main.full_screen);
}

std::optional<Event> SdlBackend::Impl::Translate(const SDL_Event& e) {
  Event out;
  const bool after_ctrl_key = std::exchange(ctrl_key_pressed, false);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      out.type = e.type == SDL_MOUSEBUTTONDOWN ? Event::Type::MouseDown : Event::Type::MouseUp;
      out.window = Ours(e.button.windowID);
      out.pos = Unscaled(out.window, e.button.x, e.button.y);
      ToTopBox(out);
      return out;
    case SDL_MOUSEMOTION:
      out.type = Event::Type::MouseMove;
      out.window = Ours(e.motion.windowID);
      out.pos = Unscaled(out.window, e.motion.x, e.motion.y);
      ToTopBox(out);
      return out;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.type = e.type == SDL_KEYDOWN ? Event::Type::KeyDown : Event::Type::KeyUp;
      out.window = Ours(e.key.windowID);
      out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
      out.ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      out.alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      out.key = out.ctrl ? KeyWithCtrlOf(e.key.keysym.sym, out.shift,
                                         KeyCharactersOf(SDL_GetWindowFromID(e.key.windowID),
                                                         e.key.keysym.sym))
                         : KeyOf(e.key.keysym.sym);
      ctrl_key_pressed = e.type == SDL_KEYDOWN && out.ctrl;
      ToTopBox(out);
      return out;
    case SDL_TEXTINPUT:
      // As on Windows, a key pressed with Ctrl is a command (a zoom key, say) and types nothing.
      if (after_ctrl_key) return std::nullopt;
      out.type = Event::Type::TextInput;
      out.window = Ours(e.text.windowID);
      out.text = e.text.text;
      ToTopBox(out);
      return out;
    case SDL_TEXTEDITING:
      out.type = Event::Type::TextEditing;
      out.window = Ours(e.edit.windowID);
      out.text = e.edit.text;
      out.cursor = e.edit.start;
      ToTopBox(out);
      return out;
    case SDL_TEXTEDITING_EXT:
      out.type = Event::Type::TextEditing;
      out.window = Ours(e.editExt.windowID);
      out.text = e.editExt.text ? e.editExt.text : "";
      out.cursor = e.editExt.start;
      SDL_free(e.editExt.text);
      ToTopBox(out);
      return out;
    case SDL_WINDOWEVENT:
      out.window = Ours(e.window.windowID);
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.type = Event::Type::CloseRequest;
          return out;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          out.type = Event::Type::Exposed;
          return out;
        default:
          return std::nullopt;
      }
    default:
      return std::nullopt;
  }
}

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
  // Frees what queued events still hold (the long compositions).
  if (impl_->connected && !impl_->connect_error)
    for (Event event; PollEvent(event);) {
    }
}

WindowId SdlBackend::CreateWindow(const std::string& title, int client_width, int client_height) {
  const WindowId id = impl_->next_window++;
  if (impl_->main_window == 0) impl_->main_window = id;
  if (impl_->boxes_are_layers && id != impl_->main_window) {
    impl_->layers.Add(id, title, {client_width, client_height});
    return id;
  }
  SdlWindow& w = impl_->windows[id];
  w.title = title;
  w.client_width = client_width;
  w.client_height = client_height;
  // Made at once when SDL is ready, else when the window is first needed.
  if (impl_->connected) impl_->Made(id);
  return id;
}

void SdlBackend::DestroyWindow(WindowId window) {
  if (impl_->Layered(window)) {
    const bool was_top = impl_->layers.Top() == window;
    impl_->layers.Remove(window);
    const Rect whole{0, 0, impl_->main_frame.width, impl_->main_frame.height};
    if (was_top && !impl_->main_frame.empty()) impl_->PresentComposed({&whole, 1});
    return;
  }
  const auto found = impl_->windows.find(window);
  if (found == impl_->windows.end()) return;
  if (SDL_Window* made = found->second.window.get()) {
    ReleaseBoxOwner(made);
    impl_->by_sdl_id.erase(SDL_GetWindowID(made));
    impl_->x11_errors.Destroying(made);
  }
  // The close belongs to the main window's form.
  if (window == impl_->main_window) impl_->x11_errors.CloseWith(nullptr);
  impl_->windows.erase(found);
}

void SdlBackend::SetSessionEndClose(std::function<void()> close_now) {
  impl_->close_now = std::move(close_now);
}

void SdlBackend::SetApplicationTitle(const std::string& title) {
  impl_->app_title = title;
  if (impl_->connected) SDL_SetHint(SDL_HINT_APP_NAME, title.c_str());
}

void SdlBackend::SetWindowIcon(WindowId window, Bitmap icon) {
  if (impl_->Layered(window)) return;
  SdlWindow& w = impl_->windows.at(window);
  w.icon = std::move(icon);
  if (w.window) SetSdlWindowIcon(w.window.get(), w.icon);
}

void SdlBackend::SetTitle(WindowId window, const std::string& title) {
  if (impl_->Layered(window)) {
    impl_->layers.SetTitle(window, title);
    return;
  }
  SdlWindow& w = impl_->windows.at(window);
  w.title = title;
  if (!w.window) return;
  SDL_SetWindowTitle(w.window.get(), title.c_str());
  NameX11Window(w.window.get(), impl_->app_title);
}

int SdlBackend::Scale() { return impl_->scale; }

Screen SdlBackend::MainScreen() {
  impl_->Connected();
  const auto main = impl_->windows.find(impl_->main_window);
  SDL_Window* window = main != impl_->windows.end() ? main->second.window.get() : nullptr;
  const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  Screen screen;
  screen.scale = impl_->display_scale;
  const Size client = window ? Size{main->second.client_width, main->second.client_height} : Size{};
  const DisplayArea area = DisplayAreaOf(display, client);
  screen.display = area.whole;
  screen.usable = area.usable;
  // The desktop tells its frame once the window is on the screen.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (window && main->second.shown &&
      SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0)
    screen.frame = Size{left + right, top + bottom};
  return screen;
}

std::optional<Size> SdlBackend::BoxLimit() {
  const auto main = impl_->windows.find(impl_->main_window);
  if (!impl_->boxes_are_layers || main == impl_->windows.end()) return std::nullopt;
  return BoxLayers::LargestClient({main->second.client_width, main->second.client_height});
}

void SdlBackend::SetView(int scale, bool full_screen) {
  impl_->scale = scale;
  for (auto& [id, w] : impl_->windows) {
    if (!w.window) continue;
    if (id == impl_->main_window && w.full_screen != full_screen) {
      impl_->SetFullScreen(w, full_screen);
      continue;
    }
    if (w.full_screen) continue;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(w.window.get(), &x, &y);
    SDL_GetWindowSize(w.window.get(), &width, &height);
    impl_->Place(w, {x + width / 2, y + height / 2});
  }
  if (impl_->connected) impl_->ApplyTextInput();
}

void SdlBackend::WaitForDisplay() {
  impl_->Connected();
  if (impl_->main_window != 0) impl_->Made(impl_->main_window);
}

void SdlBackend::SetClientSize(WindowId window, int width, int height) {
  if (impl_->Layered(window)) {
    impl_->layers.SetClientSize(window, {width, height});
    return;
  }
  SdlWindow& w = impl_->windows.at(window);
  w.client_width = width;
  w.client_height = height;
  // In full screen the view places the client anew.
  if (!w.window || w.full_screen) return;
  SDL_SetWindowSize(w.window.get(), std::max(1, width) * impl_->scale,
                    std::max(1, height) * impl_->scale);
}

void SdlBackend::WithoutCloseButton(WindowId window) {
  // A box drawn over the game has no close button of its own.
  if (impl_->Layered(window)) return;
  SdlWindow& w = impl_->windows.at(window);
  w.close_button = false;
  // SDL offers no way to say it; otherwise the window gets it when it is made.
  if (w.window) WithoutX11CloseButton(w.window.get());
}

void SdlBackend::KeepAbove(WindowId window, WindowId owner) {
  // The last box shown is drawn on top.
  if (impl_->Layered(window)) return;
  KeepBoxAbove(impl_->Made(window).window.get(), impl_->Made(owner).window.get());
}

void SdlBackend::ShowWindow(WindowId window) {
  if (impl_->Layered(window)) {
    // A box may come before the game's first frame (an error at the start): it shows over black.
    SdlWindow& game = impl_->Made(impl_->main_window);
    if (!game.shown) {
      game.shown = true;
      SDL_ShowWindow(game.window.get());
    }
    if (impl_->main_frame.empty())
      impl_->main_frame =
          Bitmap(game.client_width * impl_->scale, game.client_height * impl_->scale);
    impl_->layers.Show(window, {game.client_width, game.client_height});
    // What the box presented before it was shown.
    const Rect whole{0, 0, impl_->main_frame.width, impl_->main_frame.height};
    impl_->PresentComposed({&whole, 1});
    return;
  }
  SdlWindow& w = impl_->Made(window);
  if (!w.shown) {
    // Centred at the size it has now, which may differ from the one it was made with: the main
    // window on the screen, a box on the game.
    const auto main = impl_->windows.find(impl_->main_window);
    if (window == impl_->main_window || main == impl_->windows.end() || !main->second.window) {
      SDL_SetWindowPosition(w.window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    } else {
      const SdlWindow& game = main->second;
      int x = 0, y = 0, width = 0, height = 0;
      SDL_GetWindowPosition(game.window.get(), &x, &y);
      SDL_GetWindowSize(w.window.get(), &width, &height);
      const Rect area = impl_->MappingOf(impl_->main_window)
                            .ToWindow({0, 0, game.client_width, game.client_height})
                            .offset(x, y);
      const Point at = Centred({area.width, area.height}, {width, height});
      SDL_SetWindowPosition(w.window.get(), area.left + at.x, area.top + at.y);
    }
    w.shown = true;
  }
  SDL_ShowWindow(w.window.get());
  // What was presented before the window was mapped never reached the screen. A window without a
  // valid surface yet is repainted whole at the expose that follows the mapping.
  SDL_UpdateWindowSurface(w.window.get());
  if (window == impl_->main_window && !impl_->started) {
    impl_->started = true;
    // What start-up needed and freed (the font lookup, the decoded files) goes back to the system.
    impl_->text.ReleaseFontLookup();
    ReturnFreedMemory();
  }
}

void SdlBackend::Present(WindowId window, const Bitmap& frame, std::span<const Rect> rects) {
  if (impl_->Layered(window)) {
    impl_->layers.SetFrame(window, frame);
    if (impl_->layers.Top() && !impl_->main_frame.empty()) impl_->PresentComposed(rects);
    return;
  }
  if (impl_->boxes_are_layers) {
    impl_->main_frame = frame;
    impl_->PresentComposed(rects);
    return;
  }
  impl_->PresentToWindow(window, frame, rects);
}

void SdlBackend::Impl::PresentToWindow(WindowId window, const Bitmap& frame,
                                       std::span<const Rect> rects) {
  SdlWindow& w = Made(window);
  SDL_Surface* surface = w.Surface();
  const Size size{surface->w, surface->h};
  const Rect whole{0, 0, frame.width, frame.height};
  // A new buffer holds nothing yet, and a new frame may not cover what the old one drew: the whole
  // frame goes in, and in full screen black around it.
  const Size frame_size{frame.width, frame.height};
  const bool fresh = surface != w.surface || size != w.surface_size || frame_size != w.frame_size;
  w.surface = surface;
  w.surface_size = size;
  w.frame_size = frame_size;
  if (fresh && w.full_screen &&
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0)) != 0)
    Fail("SDL_FillRect");
  if (fresh) rects = {&whole, 1};
  // A whole repaint in full screen (an expose, say) sends the surround again, too.
  const bool whole_screen = w.full_screen && rects.size() == 1 && rects.front() == whole;
  const Point origin = MappingOf(window).origin;
  const Rect bounds = Rect{-origin.x, -origin.y, size.width, size.height}.intersect(whole);
  std::vector<SDL_Rect> areas;
  if (whole_screen) areas.push_back({0, 0, size.width, size.height});
  for (Rect r : rects) {
    r = r.intersect(bounds);
    if (r.empty()) continue;
    const Pixel* first = &frame.pixels[static_cast<std::size_t>(r.top) * frame.width + r.left];
    r = r.offset(origin.x, origin.y);
    auto* into = static_cast<Uint8*>(surface->pixels) + r.top * surface->pitch +
                 r.left * surface->format->BytesPerPixel;
    // Our pixels are 0xAARRGGBB, and the window has no use for their alpha.
    if (SDL_ConvertPixels(r.width, r.height, SDL_PIXELFORMAT_RGB888, first,
                          frame.width * static_cast<int>(sizeof(Pixel)), surface->format->format,
                          into, surface->pitch) != 0)
      Fail("SDL_ConvertPixels");
    if (!whole_screen) AddBands(areas, r, *surface);
  }
  if (!w.shown || areas.empty()) return;
  if (SDL_UpdateWindowSurfaceRects(w.window.get(), areas.data(), static_cast<int>(areas.size())) !=
      0)
    Fail("SDL_UpdateWindowSurfaceRects");
  trim_due_ms = MonotonicMs() + kTrimAfterMs;
}

bool SdlBackend::PollEvent(Event& event) {
  if (impl_->lookahead) {
    event = std::move(*impl_->lookahead);
    impl_->lookahead.reset();
    return true;
  }
  if (impl_->main_window != 0 && impl_->session_end.Take()) {
    event = Event{};
    event.type = Event::Type::CloseRequest;
    event.window = impl_->main_window;
    event.forced = true;
    return true;
  }
  impl_->Connected();
  if (impl_->scale_settled && DisplayAreaResized()) impl_->FollowDisplayArea(*this);
  for (SDL_Event e; SDL_PollEvent(&e) == 1;) {
    if (auto translated = impl_->Translate(e)) {
      event = std::move(*translated);
      return true;
    }
  }
  return false;
}

void SdlBackend::WaitEvent(std::int64_t deadline_ms) {
  if (impl_->lookahead || impl_->session_end.Pending()) return;
  impl_->Connected();
  if (!impl_->session_end_wake) impl_->session_end_wake.emplace();
  const std::int64_t now = NowMs();
  if (impl_->trim_due_ms && now >= *impl_->trim_due_ms) {
    impl_->trim_due_ms.reset();
    ReturnFreedMemory();
  }
  // Nothing due: SDL blocks until an event comes, from the display or from another thread.
  const std::int64_t until = std::min(deadline_ms, impl_->trim_due_ms.value_or(deadline_ms));
  const int timeout = until == std::numeric_limits<std::int64_t>::max()
                          ? -1
                          : static_cast<int>(std::clamp<std::int64_t>(until - now, 0, INT_MAX));
  SDL_Event e;
  if (WaitForSdlEvent(e, timeout)) impl_->lookahead = impl_->Translate(e);
}

std::int64_t SdlBackend::NowMs() { return MonotonicMs(); }

void SdlBackend::Sleep(int ms) {
  impl_->Connected();
  const std::int64_t until = NowMs() + std::max(0, ms);
  for (std::int64_t now = NowMs(); now < until; now = NowMs()) {
    SDL_PumpEvents();
    SDL_Delay(static_cast<Uint32>(std::min<std::int64_t>(kPumpSliceMs, until - now)));
  }
}

void SdlBackend::StartTextInput(WindowId window, Rect caret) {
  impl_->text_input = caret;
  impl_->text_input_window = window;
  if (impl_->connected) impl_->ApplyTextInput();
}

void SdlBackend::StopTextInput() {
  impl_->text_input.reset();
  if (impl_->connected) impl_->ApplyTextInput();
}

void SdlBackend::SetClipboardText(const std::string& utf8) {
  impl_->Connected();
  SetClipboard(utf8);
}

std::string SdlBackend::ClipboardText() {
  impl_->Connected();
  return Clipboard();
}

TextRenderer& SdlBackend::Text() { return impl_->text; }

}  // namespace ui
