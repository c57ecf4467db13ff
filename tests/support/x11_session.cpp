/*
 * Gives a test an X server of its own and acts on it from outside, as a user would. The
 * constructor starts Xvfb, learns its display number through a pipe and opens a connection, which
 * the other methods share for finding windows, sending input and reading pixels or properties.
 * Programs started here get that display in their environment and are remembered until they are
 * reaped, by WaitForExit or by the destructor. As the server and its clients run on their own
 * time, waiting is done by polling, and requests that may hit a vanished window run under an
 * ErrorTrap.
 */
#include "tests/support/x11_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/fixture_files.h"
#include "ui/sdl/session_bus.h"

extern char** environ;

namespace test_support {
namespace {

// Also the limit for the window manager to come up, for a placement to settle and for a capture to
// succeed.
constexpr int kServerStartMs = 10000;
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// Runs poll until it holds or the time is up; true when it held.
template <class Poll>
bool PollUntil(int timeout_ms, Poll poll) {
  // The condition is tried before the time is looked at, so a timeout of 0 still means one try.
  // WaitUntilNoWindow relies on that.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (poll()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Looks through PATH from left to right for an executable of that name. Empty entries are skipped,
// and an unset PATH finds nothing.
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// The argument pointers borrow from args, which outlives the call. Null actions leave the child
// with our own standard streams. The caller owns the pid and has to reap it.
pid_t Spawn(const std::vector<std::string>& args, char** envp,
            const posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns the error number itself, so the message is built from that and not from
  // errno.
  if (int error = posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp))
    throw std::runtime_error("Cannot start " + args[0] + ": " + std::strerror(error));
  return pid;
}

// Xlib's own handler ends the process on any error; a window that went away is no reason to.
class ErrorTrap {
 public:
  // The first XSync lets errors of earlier requests reach the previous handler, so that they are
  // not counted against this trap.
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    caught_ = 0;
    previous_ = XSetErrorHandler(&ErrorTrap::Record);
  }
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // Whether any request so far failed.
  bool Failed() {
    // Xlib buffers requests and the server reports errors later. Only after this round trip is it
    // known whether one of them failed.
    XSync(display_, False);
    return caught_ != 0;
  }

 private:
  static int Record(Display*, XErrorEvent* error) {
    caught_ = error->error_code;
    return 0;
  }
  // Static because Xlib's handler belongs to the whole process and gets no pointer of ours. A new
  // trap clears it, so an outer trap would lose an error noted before an inner one began.
  static inline int caught_ = 0;
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*);
};

}  // namespace

struct X11Session::Connection {
  Display* display = nullptr;
  ~Connection() {
    if (display) XCloseDisplay(display);
  }

  // Prefers the UTF-8 title of _NET_WM_NAME and falls back to the older WM_NAME. A window with
  // neither has an empty title. The length of 1024 counts 32-bit units, so up to 4096 bytes are
  // read.
  std::string Title(Window window) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8, &type, &format,
                           &count, &after, &data) == Success &&
        data && type == utf8) {
      title.assign(reinterpret_cast<char*>(data), count);
    } else {
      char* name = nullptr;
      if (XFetchName(display, window, &name) && name) title = name;
      XFree(name);
    }
    XFree(data);
    return title;
  }

  // Throws when the window no longer exists. Inside a PollUntil condition that exception ends the
  // wait at once instead of using up the time.
  XWindowAttributes Attributes(Window window) {
    ErrorTrap trap(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    if (trap.Failed()) throw std::runtime_error("The window is gone");
    return attributes;
  }
};

bool X11Session::XvfbInstalled() { return OnPath("Xvfb"); }

bool X11Session::WindowManagerInstalled() { return OnPath("openbox"); }

X11Session::X11Session(std::string screen, const std::vector<std::string>& server_options)
    : x_(std::make_unique<Connection>()) {
  ui::GiveDbusAnAddressThatFailsAtOnce();
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("pipe failed");
  // The server must not inherit the reading end. The writing end stays inheritable, since Xvfb
  // writes its display number there.
  fcntl(ready[0], F_SETFD, FD_CLOEXEC);
  // Together with the process id this gives each session a log of its own, even when several are
  // open in one process.
  static int sessions = 0;
  const auto log = std::filesystem::temp_directory_path() /
                   ("moss-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(++sessions));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  try {
    // -displayfd: Xvfb takes a free display itself and writes its number when it accepts clients.
    // -terminate: it ends once its last client has gone, so that a test's process that ends
    // without its destructors (a death test's child) takes its server along.
    std::vector<std::string> args{"Xvfb",      "-displayfd", std::to_string(ready[1]),
                                  "-screen",   "0",          screen,
                                  "-nolisten", "tcp",        "-terminate"};
    args.insert(args.end(), server_options.begin(), server_options.end());
    server_ = Spawn(args, environ, &actions);
  } catch (...) {
    posix_spawn_file_actions_destroy(&actions);
    close(ready[0]);
    close(ready[1]);
    throw;
  }
  posix_spawn_file_actions_destroy(&actions);
  // With our copy of the writing end closed, a server that dies early ends the read below at once,
  // instead of leaving it to wait for the timeout.
  close(ready[1]);

  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  // Reads byte by byte up to the newline: "99\n" leaves "99", which makes the display name ":99".
  // The time limit applies to each byte, not to the whole number. An end of the pipe or a timeout
  // also stops the loop.
  for (char c; poll(&wait, 1, kServerStartMs) == 1 && read(ready[0], &c, 1) == 1 && c != '\n';)
    number.push_back(c);
  close(ready[0]);
  if (!number.empty()) {
    display_name_ = ":" + number;
    x_->display = XOpenDisplay(display_name_.c_str());
  }
  int event_base, error_base, major, minor;
  // A constructor that throws never gets its destructor run, so the server is killed and reaped
  // here. The log is read before it is removed, to put the server's own words into the message.
  if (!x_->display || !XTestQueryExtension(x_->display, &event_base, &error_base, &major, &minor)) {
    const std::string output = ReadFileBytes(log);
    x_.reset();
    kill(server_, SIGKILL);
    waitpid(server_, nullptr, 0);
    std::filesystem::remove(log);
    throw std::runtime_error("Xvfb did not come up with XTest: " + output);
  }
  std::filesystem::remove(log);
}

// Programs go first, while their server still runs, then our connection, then the server. Each is
// waited for, so that no zombie stays behind.
X11Session::~X11Session() {
  for (pid_t pid : programs_) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  x_.reset();
  // After StopServer there is no server left to end, and kill with a pid of -1 would signal every
  // process we may signal.
  if (server_ < 0) return;
  kill(server_, SIGTERM);
  waitpid(server_, nullptr, 0);
}

// Ends the server abruptly, as a crash would, and leaves the started programs to notice. Our
// connection is gone too, so afterwards the methods that use the display must not be called;
// WaitForExit still works.
void X11Session::StopServer() {
  x_.reset();
  kill(server_, SIGKILL);
  waitpid(server_, nullptr, 0);
  server_ = -1;
}

// Builds the child's environment from ours, then the session's settings, then the caller's, a
// later entry replacing an earlier one of the same name. The process is ended by the destructor
// unless WaitForExit has reaped it.
pid_t X11Session::Start(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment) {
  std::vector<std::string> ours = {"DISPLAY=" + display_name_,
                                   // Without it SDL quietly takes its offscreen driver.
                                   "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                   "XDG_CONFIG_HOME=" + config_.path().string(),
                                   // The game's own language, whatever the tester's desktop speaks.
                                   "LANG=C.UTF-8", "LANGUAGE", "LC_ALL", "LC_MESSAGES"};
  ours.insert(ours.end(), environment.begin(), environment.end());
  const auto name_of = [](std::string_view entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> merged;
  for (char** v = environ; *v; ++v) merged.emplace_back(*v);
  // An entry without "=" only removes the variable: "LC_ALL" drops it, while "LANG=C.UTF-8" drops
  // the old value and adds the new one.
  for (const std::string& o : ours) {
    std::erase_if(merged, [&](const std::string& e) { return name_of(e) == name_of(o); });
    if (o.find('=') != std::string::npos) merged.push_back(o);
  }
  // These pointers point into the strings of merged, which must not change from here until the
  // spawn is done.
  std::vector<char*> envp;
  for (std::string& e : merged) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t pid = Spawn(argv, envp.data(), nullptr);
  programs_.push_back(pid);
  return pid;
}

void X11Session::StartWindowManager() {
  Start({"openbox", "--sm-disable"});
  Display* d = x_->display;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  if (!PollUntil(kServerStartMs, [&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                           &count, &after, &data);
        XFree(data);
        // The property holds one window id once the window manager has announced itself, and no
        // item before that.
        return count == 1;
      }))
    throw std::runtime_error("Openbox did not come up");
  // Openbox names itself before it takes windows: one mapped in between is never managed, and SDL
  // waits for ever for it to show. Ready is when a window of ours gets a frame; a request that was
  // dropped is made again.
  const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XMapWindow(d, probe);
  int polls = 0;
  const bool framed = PollUntil(kServerStartMs, [&] {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, probe, &root, &parent, &children, &count)) return false;
    XFree(children);
    if (parent != root) return true;
    // With 10 ms between polls, the window is mapped anew about every half second.
    if (++polls % 50 == 0) {
      XUnmapWindow(d, probe);
      XMapWindow(d, probe);
    }
    return false;
  });
  // The probe goes away whether it was framed or not, before the failure is reported, so that no
  // test meets it.
  XDestroyWindow(d, probe);
  XSync(d, False);
  if (!framed) throw std::runtime_error("Openbox does not take windows");
}

// Returns nothing when the process still runs at the end of the time; it then stays in programs_
// and can be waited for again.
std::optional<int> X11Session::WaitForExit(pid_t pid, int timeout_ms) {
  int status = 0;
  if (!PollUntil(timeout_ms, [&] { return waitpid(pid, &status, WNOHANG) == pid; }))
    return std::nullopt;
  // A reaped pid may be given to another process, so the destructor must no longer signal it.
  std::erase(programs_, pid);
  // A death by signal is reported as shells do it: SIGKILL, which is 9, gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// Searches the children of the root window and then their children, which covers windows with and
// without a window manager's frame. The first title that starts with the prefix wins, and an empty
// prefix would match any window. Throws when the time is up; a timeout of 0 looks once.
X11Session::WindowHandle X11Session::FindWindow(std::string_view title_prefix, int timeout_ms) {
  Display* d = x_->display;
  Window found = 0;
  PollUntil(timeout_ms, [&] {
    ErrorTrap trap(d);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return false;
    for (unsigned i = 0; i < count && !found; ++i) {
      // A window may go away while we read its title; the trap keeps that from ending us.
      if (x_->Title(children[i]).starts_with(title_prefix)) found = children[i];
      // A window manager puts each window into a frame of its own.
      Window* inner = nullptr;
      unsigned inner_count = 0;
      if (found || !XQueryTree(d, children[i], &root, &parent, &inner, &inner_count)) continue;
      for (unsigned j = 0; j < inner_count && !found; ++j)
        if (x_->Title(inner[j]).starts_with(title_prefix)) found = inner[j];
      XFree(inner);
    }
    XFree(children);
    return found != 0;
  });
  if (!found) throw std::runtime_error("No window titled " + std::string(title_prefix) + "…");
  return found;
}

// Each poll makes one search, and the exception FindWindow throws for finding nothing is the
// success here. Returns false when such a window is still there at the end.
bool X11Session::WaitUntilNoWindow(std::string_view title_prefix, int timeout_ms) {
  return PollUntil(timeout_ms, [&] {
    try {
      FindWindow(title_prefix, 0);
      return false;
    } catch (const std::runtime_error&) {
      return true;
    }
  });
}

// IsViewable also requires the window's ancestors to be mapped, so a window in a frame that is not
// shown yet keeps this waiting.
void X11Session::WaitMapped(WindowHandle window, int timeout_ms) {
  if (!PollUntil(timeout_ms, [&] { return x_->Attributes(window).map_state == IsViewable; }))
    throw std::runtime_error("The window was not mapped");
}

ui::Point X11Session::ClientSize(WindowHandle window) {
  const XWindowAttributes attributes = x_->Attributes(window);
  return {attributes.width, attributes.height};
}

// Inside a window manager's frame a window's own x and y count from that frame, so its origin is
// translated to the root window. The result is the client area on the screen, without the frame.
ui::Rect X11Session::Placement(WindowHandle window) {
  const ui::Point size = ClientSize(window);
  Display* d = x_->display;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return {x, y, size.x, size.y};
}

// Settled means that two readings in a row, at least 100 ms apart, are equal. The callback runs
// before each new reading. When the time runs out the last reading is returned all the same.
ui::Rect X11Session::SettledPlacement(WindowHandle window, const std::function<void()>& between) {
  ui::Rect last = Placement(window);
  PollUntil(kServerStartMs, [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    between();
    const ui::Rect now = Placement(window);
    const bool still = now == last;
    last = now;
    return still;
  });
  return last;
}

// Returns the last placement read, wanted or not, so the caller still has to check it. The first
// reading only feeds the result; the condition is tested on those made after the callback.
ui::Rect X11Session::PlacementWhen(WindowHandle window, const std::function<bool(ui::Rect)>& wanted,
                                   int timeout_ms, const std::function<void()>& between) {
  ui::Rect now = Placement(window);
  PollUntil(timeout_ms, [&] {
    between();
    now = Placement(window);
    return wanted(now);
  });
  return now;
}

ui::Bitmap X11Session::Capture(WindowHandle window) {
  // The server reads a window only while it is shown whole, on the screen and inside its frame; a
  // window manager that maps, frames or resizes it breaks that for a moment. A window that is gone
  // fails at once.
  ui::Point size;
  XImage* image = nullptr;
  PollUntil(kServerStartMs, [&] {
    // Read anew at each try, since the window may have been resized since the last one. It comes
    // before the trap because Attributes sets up a trap of its own, which clears the shared error.
    size = ClientSize(window);
    ErrorTrap trap(x_->display);
    image = XGetImage(x_->display, window, 0, 0, size.x, size.y, AllPlanes, ZPixmap);
    if (trap.Failed() && image) {
      XDestroyImage(image);
      image = nullptr;
    }
    return image != nullptr;
  });
  if (!image) {
    const bool shown = x_->Attributes(window).map_state == IsViewable;
    const ui::Rect now = Placement(window);
    throw std::runtime_error("Cannot read the window's pixels: " + std::to_string(now.width) + "×" +
                             std::to_string(now.height) + " at " + std::to_string(now.left) + "," +
                             std::to_string(now.top) + (shown ? ", shown" : ", not shown"));
  }
  // The loop below takes red, green and blue from fixed bits, so other layouts are refused. The
  // check skips the loop but throws only after the image is freed.
  const bool rgb =
      image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  ui::Bitmap picture(size.x, size.y);
  for (int y = 0; rgb && y < size.y; ++y)
    for (int x = 0; x < size.x; ++x)
      picture.at(x, y) = 0xFF000000u | (static_cast<ui::Pixel>(XGetPixel(image, x, y)) & 0xFFFFFFu);
  XDestroyImage(image);
  if (!rgb) throw std::runtime_error("The server's pixels are not 8-bit RGB");
  return picture;
}

// Paints straight into another program's window through the server. The color's top byte is masked
// off, so 0xFF112233 is drawn as 0x112233. The final XSync makes sure the server has handled the
// drawing on return.
void X11Session::Fill(WindowHandle window, ui::Rect area, ui::Pixel color) {
  Display* d = x_->display;
  GC gc = XCreateGC(d, window, 0, nullptr);
  XSetForeground(d, gc, color & 0xFFFFFFu);
  XFillRectangle(d, window, gc, area.left, area.top, static_cast<unsigned>(area.width),
                 static_cast<unsigned>(area.height));
  XFreeGC(d, gc);
  XSync(d, False);
}

// A property the window does not have comes back with an empty type and no bytes. Items of 16 bits
// yield the type alone.
X11Session::Property X11Session::ReadProperty(WindowHandle window, const std::string& name) {
  Display* d = x_->display;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Property property;
  // Long enough for an icon of 64 x 64 pixels.
  constexpr long kLongest = 1 << 16;
  if (XGetWindowProperty(d, window, XInternAtom(d, name.c_str(), False), 0, kLongest, False,
                         AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
      type != None) {
    char* type_name = XGetAtomName(d, type);
    property.type = type_name;
    XFree(type_name);
    if (data && format == 8) property.bytes.assign(reinterpret_cast<char*>(data), count);
    if (data && format == 32) {
      // Xlib hands out 32-bit items as longs.
      for (const long item : std::span(reinterpret_cast<const long*>(data), count)) {
        // A long may have 64 bits, so each item is cut to its 32 and appended in the machine's
        // byte order. Three items thus always make 12 bytes.
        const auto value = static_cast<std::uint32_t>(item);
        property.bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
      }
    }
  }
  XFree(data);
  return property;
}

// The position is relative to the window, but XTest moves the pointer on the screen, hence the
// translation. The click lands on whatever window is on top at that place.
void X11Session::Click(WindowHandle window, ui::Point at, int delay_ms) {
  Display* d = x_->display;
  // A click into a window that has just gone does nothing.
  ErrorTrap trap(d);
  int x, y;
  Window child;
  XTranslateCoordinates(d, window, DefaultRootWindow(d), at.x, at.y, &x, &y, &child);
  // The server holds back the whole click for the delay, which XTest counts from the motion.
  XTestFakeMotionEvent(d, DefaultScreen(d), x, y, static_cast<unsigned long>(delay_ms));
  XTestFakeButtonEvent(d, Button1, True, CurrentTime);
  XTestFakeButtonEvent(d, Button1, False, CurrentTime);
  // XSync would wait for the server's answer, which comes only after the held-back click. XFlush
  // just sends the requests, so the caller can go on during the delay.
  if (delay_ms > 0)
    XFlush(d);
  else
    XSync(d, False);
}

// Presses the keys together as a chord and releases them in reverse: "Control_L" and "c" go down
// in that order, then "c" comes up before "Control_L". The events go to the window that has the
// focus.
void X11Session::PressKeys(const std::vector<std::string>& keysyms) {
  Display* d = x_->display;
  std::vector<KeyCode> codes;
  // All names are looked up before the first press, so an unknown one throws without leaving a key
  // held down.
  for (const std::string& name : keysyms) {
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(name.c_str()));
    if (code == 0) throw std::runtime_error("No key for " + name);
    codes.push_back(code);
  }
  for (KeyCode code : codes) XTestFakeKeyEvent(d, code, True, CurrentTime);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code)
    XTestFakeKeyEvent(d, *code, False, CurrentTime);
  XSync(d, False);
}

// Gives each keycode two keysyms, the first for the plain key and the second for the key with
// Shift.
void X11Session::MapKeys(const std::vector<KeyMapping>& keys) {
  Display* d = x_->display;
  for (const KeyMapping& key : keys) {
    KeySym keysyms[2] = {XStringToKeysym(key.plain.c_str()), XStringToKeysym(key.shifted.c_str())};
    if (keysyms[0] == NoSymbol || keysyms[1] == NoSymbol)
      throw std::runtime_error("No keysym " + key.plain + " or " + key.shifted);
    XChangeKeyboardMapping(d, key.keycode, 2, keysyms, 1);
  }
  // The round trip brings the server's notice into our queue, where the loop below finds it. With
  // the old map still in Xlib, PressKeys would look up the wrong keycodes.
  XSync(d, False);
  // The server tells every client; Xlib reads the map anew once told.
  for (XEvent event; XCheckTypedEvent(d, MappingNotify, &event);)
    XRefreshKeyboardMapping(&event.xmapping);
}

// Sends the message a window manager sends for its close button. The program decides what to do
// with it, so returning does not mean that the window has closed.
void X11Session::RequestClose(WindowHandle window) {
  Display* d = x_->display;
  ErrorTrap trap(d);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window, False, NoEventMask, &event);
  XSync(d, False);
}

// Returns false when the server refuses the focus, as it does for a window that is gone or not
// viewable. A window that already has it returns at once, without the pause.
bool X11Session::Focus(WindowHandle window) {
  Display* d = x_->display;
  ErrorTrap trap(d);
  Window focused = None;
  int revert = 0;
  XGetInputFocus(d, &focused, &revert);
  if (focused == window) return true;
  XSetInputFocus(d, window, RevertToParent, CurrentTime);
  if (trap.Failed()) return false;
  // SDL takes a window's focus as its own only 200 ms after the server gives it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return true;
}

// Unlike PressKeys it takes the keysym's number and first gives the window the focus. When that
// fails, no key is sent.
bool X11Session::PressKey(WindowHandle window, unsigned long keysym) {
  if (!Focus(window)) return false;
  Display* d = x_->display;
  const KeyCode code = XKeysymToKeycode(d, keysym);
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XSync(d, False);
  return true;
}

}  // namespace test_support
