/*
 * Runs ui::SdlBackend against an X server started for each test and checks both directions: pixels
 * and window properties are read back from the server, and clicks, keys, close requests and
 * signals come back as ui::Event. The fixture starts the server, sets the environment, then builds
 * the backend, and takes them down in the opposite order. OpenWindow fills in the two window
 * handles that the other helpers use. Input comes either through the X session or as SDL events
 * put straight into SDL's queue, which belongs to the whole process. Derived fixtures change the
 * screen size or add a window manager.
 */
#include "ui/sdl/sdl_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "tests/support/keyboard_layouts.h"
#include "tests/support/scoped_env.h"
#include "tests/support/screenshots.h"
#include "tests/support/x11_session.h"

// Last: its macros (None, Bool) would rename what the headers above declare.
#include <X11/Xlib.h>

namespace {

using test_support::X11Session;
using Type = ui::Event::Type;

// An upper bound, not a pause: the loops here leave as soon as what they wait for has come, so a
// generous value costs time only when something fails.
constexpr int kPatienceMs = 5000;

// Events are compared through this text, so a mismatch prints readable fields. A field missing
// here would go unchecked in these comparisons; add new ui::Event fields to it.
std::string Describe(const ui::Event& e) {
  std::ostringstream out;
  out << "type " << static_cast<int>(e.type) << " window " << e.window << " at " << e.pos.x << ","
      << e.pos.y << " key " << static_cast<int>(e.key) << (e.shift ? " shift" : "")
      << (e.ctrl ? " ctrl" : "") << (e.alt ? " alt" : "") << " text '" << e.text << "' cursor "
      << e.cursor << (e.forced ? " forced" : "");
  return out.str();
}

// One string per event, so comparing two lists also checks the number and the order of the events.
std::vector<std::string> DescribeAll(const std::vector<ui::Event>& events) {
  std::vector<std::string> out;
  for (const ui::Event& e : events) out.push_back(Describe(e));
  return out;
}

// The fields not given keep their defaults, so comparing with the result also demands no key, no
// modifiers, no text and no forced flag unless the caller sets them.
ui::Event Expected(Type type, ui::WindowId window, ui::Point pos = {}) {
  ui::Event e;
  e.type = type;
  e.window = window;
  e.pos = pos;
  return e;
}

// What a signal makes: a close the game may not refuse.
ui::Event ForcedClose(ui::WindowId window) {
  ui::Event e = Expected(Type::CloseRequest, window);
  e.forced = true;
  return e;
}

using test_support::ScopedEnv;

// A property's bytes for its 32-bit items.
std::string Items(std::initializer_list<std::uint32_t> items) {
  // Each item is copied in the machine's byte order: {3, 4} becomes 8 bytes, 03 00 00 00 04 00 00
  // 00 on a little-endian machine. The explicit length keeps the zero bytes.
  std::string bytes;
  for (std::uint32_t item : items) bytes.append(reinterpret_cast<const char*>(&item), sizeof item);
  return bytes;
}

// SDL's number for the window it made with this title.
Uint32 SdlIdOf(const std::string& title) {
  // SDL numbers windows from 1 upward, so a low bound covers the few a test makes. An unused
  // number gives a null window, which is why the pointer is tested before the title is read.
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* window = SDL_GetWindowFromID(id); window && title == SDL_GetWindowTitle(window))
      return id;
  // This records the failure without stopping the test; the 0 returned is a number no SDL window
  // has.
  ADD_FAILURE() << "SDL made no window " << title;
  return 0;
}

// An SdlBackend on a private X server, with one shown window found there.
class SdlBackendTest : public testing::Test {
 protected:
  // On this screen the backend works at scale 1, so window sizes and click positions in these
  // tests are plain screen pixels. Derived fixtures override this to start on another screen.
  void SetUp() override { StartOn("1024x768x24"); }

  // GTEST_SKIP returns from this function only, so a SetUp that calls it should do nothing
  // afterwards that needs the backend. After a skip the optionals are empty, and TearDown's resets
  // do nothing.
  void StartOn(const std::string& screen, bool window_manager = false) {
    if (!X11Session::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
    session_.emplace(screen);
    if (window_manager) session_->StartWindowManager();
    // Both variables must be set before the backend is built, because SDL chooses its video driver
    // and display when its video part starts.
    display_.emplace("DISPLAY", session_->DisplayName());
    driver_.emplace("SDL_VIDEODRIVER", "x11");
    backend_.emplace();
  }

  // Sets window_ and x_window_, two names for one window: the backend's and the server's. The
  // server's is found by title, so the title must be unique on this server.
  void OpenWindow(int width, int height) {
    window_ = backend_->CreateWindow(title_, width, height);
    backend_->ShowWindow(window_);
    x_window_ = session_->FindWindow(title_, kPatienceMs);
    session_->WaitMapped(x_window_, kPatienceMs);
    // Drops what opening the window queued, so that a test's later reads begin with its own
    // events.
    Drain();
  }

  // What is queued now, without waiting.
  std::vector<ui::Event> Drain() {
    std::vector<ui::Event> events;
    for (ui::Event e; backend_->PollEvent(e);) events.push_back(e);
    return events;
  }

  // The mouse buttons and close requests that arrive until the last one wanted.
  std::vector<ui::Event> WaitForInput(Type last) {
    // Returns at the first event of the wanted type and leaves later ones queued, so a second call
    // picks up the next click. At the deadline it returns what has come so far, and the caller's
    // comparison then shows what is missing.
    std::vector<ui::Event> events;
    const std::int64_t deadline = backend_->NowMs() + kPatienceMs;
    while (backend_->NowMs() < deadline) {
      for (ui::Event e; backend_->PollEvent(e);) {
        // Pointer motion and repaints can arrive between the wanted events in varying numbers, so
        // an exact comparison has to leave them out.
        if (e.type == Type::MouseMove || e.type == Type::Exposed) continue;
        events.push_back(e);
        if (e.type == last) return events;
      }
      // The queue has just been emptied, so this blocks until something new comes or the deadline
      // passes, instead of spinning.
      backend_->WaitEvent(deadline);
    }
    return events;
  }

  // Escape pressed in the window, put straight into SDL's queue; returns what it becomes.
  ui::Event PushEscape() {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // SDL events carry SDL's window number, while the expected event carries window_, so a
    // comparison also checks that the backend maps one to the other.
    key.key.windowID = SdlIdOf(title_);
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // Built by hand as the expected result; nothing is polled here, and the pushed event is still
    // in the queue on return.
    ui::Event escape = Expected(Type::KeyDown, window_);
    escape.key = ui::Key::Escape;
    return escape;
  }

  void PresentWhole(const ui::Bitmap& frame) {
    // The rectangle is passed as a pointer and a count, and it lives only as long as this call.
    const ui::Rect whole{0, 0, frame.width, frame.height};
    backend_->Present(window_, frame, {&whole, 1});
  }

  // The pixels come from the server and not from the frame given to Present, so they show what
  // really arrived. OpenWindow must have set x_window_.
  ui::Bitmap Capture(const char* name) {
    ui::Bitmap shown = session_->Capture(x_window_);
    test_support::SaveScreenshot(shown, name);
    return shown;
  }

  // The backend goes first, while its server still runs; Xlib ends the process when a connection
  // it is using is lost. The variables are put back next and the server stops last. A test may
  // already have reset the backend, as resetting an empty optional does nothing.
  void TearDown() override {
    backend_.reset();
    driver_.reset();
    display_.reset();
    session_.reset();
  }

  // These are optional because SetUp builds them rather than the constructor, and because some
  // tests rebuild the backend alone. The declaration order is also the order of construction, so
  // plain destruction would run in the same reverse order as TearDown.
  std::optional<X11Session> session_;
  std::optional<ScopedEnv> display_;
  std::optional<ScopedEnv> driver_;
  std::optional<ui::SdlBackend> backend_;
  // The Japanese part makes each search by title and each read of the window's name depend on
  // UTF-8 coming through intact.
  const std::string title_ = "MOSS REEF テスト";
  ui::WindowId window_ = 0;
  // The server's id for the window that window_ names; both are 0 until OpenWindow has run.
  X11Session::WindowHandle x_window_ = 0;
};

// Uses EXPECT, so one run reports each wrong pixel with its coordinates.
void ExpectPixels(const ui::Bitmap& shown,
                  std::initializer_list<std::tuple<int, int, ui::Pixel>> wanted) {
  for (auto [x, y, pixel] : wanted) EXPECT_EQ(shown.at(x, y), pixel) << x << "," << y;
}

// The three colours differ from one another in each of the lower three bytes, so a mixed-up
// channel shows as a mismatch. The top byte is 0xFF throughout because whole pixel values are
// compared.
constexpr ui::Pixel kPaper = 0xFFF0E8D0u;
constexpr ui::Pixel kMoss = 0xFF3C7A2Eu;
constexpr ui::Pixel kSea = 0xFF1E5AA0u;

TEST_F(SdlBackendTest, ShowsPresentedRectanglesAndFollowsSizeAndTitle) {
  OpenWindow(370, 383);
  ASSERT_EQ(session_->ClientSize(x_window_), (ui::Point{370, 383}));
  ui::Bitmap frame(370, 383, kPaper);
  // The block covers x 10 to 39 and y 20 to 59, so (39, 59) is its last pixel, while (40, 59) and
  // (39, 60) lie just outside.
  for (int y = 20; y < 60; ++y)
    for (int x = 10; x < 40; ++x) frame.at(x, y) = kMoss;
  PresentWhole(frame);
  ExpectPixels(Capture("sdl_backend_frame"), {{0, 0, kPaper},
                                              {369, 382, kPaper},
                                              {10, 20, kMoss},
                                              {39, 59, kMoss},
                                              {40, 59, kPaper},
                                              {39, 60, kPaper}});

  // Only the given rectangle reaches the window; what was shown before stays.
  frame.at(100, 100) = kSea;
  // Changed in the frame but left out of the rectangle, so the window must still show paper here.
  frame.at(300, 300) = kSea;
  const ui::Rect changed{100, 100, 1, 1};
  backend_->Present(window_, frame, {&changed, 1});
  ExpectPixels(Capture("sdl_backend_partial"),
               {{100, 100, kSea}, {300, 300, kPaper}, {10, 20, kMoss}});

  // The size is read back with no wait in between, so the change has to have reached the server by
  // the time SetClientSize returns.
  backend_->SetClientSize(window_, 400, 300);
  EXPECT_EQ(session_->ClientSize(x_window_), (ui::Point{400, 300}));
  PresentWhole(ui::Bitmap(400, 300, kSea));
  ExpectPixels(Capture("sdl_backend_resized"), {{0, 0, kSea}, {399, 299, kSea}});

  // Finding the same handle under the new title shows that the existing window was renamed and not
  // replaced.
  backend_->SetTitle(window_, "苔の礁");
  EXPECT_EQ(session_->FindWindow("苔の礁", kPatienceMs), x_window_);
}

TEST_F(SdlBackendTest, OnlyThePresentedRectanglesTravelToTheServer) {
  OpenWindow(370, 383);
  ui::Bitmap frame(370, 383, kPaper);
  PresentWhole(frame);
  // Whatever the server shows outside a presented rectangle stays as it is.
  session_->Fill(x_window_, {0, 0, 370, 383}, kSea);
  // Covers x 208 to 364 (208 + 157 - 1) and y 168 to 244 (168 + 77 - 1). The frame is paper
  // everywhere and the server's copy is now sea, so each paper pixel was sent by this Present, and
  // the points one step outside each edge must still be sea.
  const ui::Rect label{208, 168, 157, 77};
  backend_->Present(window_, frame, {&label, 1});
  ExpectPixels(Capture("sdl_backend_one_label"), {{208, 168, kPaper},
                                                  {286, 206, kPaper},
                                                  {364, 244, kPaper},
                                                  {207, 168, kSea},
                                                  {208, 167, kSea},
                                                  {365, 244, kSea},
                                                  {364, 245, kSea},
                                                  {0, 0, kSea},
                                                  {369, 382, kSea}});
}

TEST_F(SdlBackendTest, NamesTheWindowForTaskBarsInUtf8) {
  // As under the C locale, which SDL takes for the encoding of the legacy window name. The
  // environment changes only while no backend runs: its font lookup reads it on a thread.
  backend_.reset();
  ScopedEnv locale("LC_ALL", "C");
  backend_.emplace();
  // Given before the window is made. The class and icon names below carry this text, while WM_NAME
  // keeps the window's own title.
  backend_->SetApplicationTitle("ころも");
  OpenWindow(370, 383);
  using Property = X11Session::Property;
  // WM_CLASS holds two strings, each ended by a zero byte. The zeros are added as single
  // characters because a literal turned into a std::string would stop at the first one.
  EXPECT_EQ(
      session_->ReadProperty(x_window_, "WM_CLASS"),
      (Property{"STRING", std::string(program_invocation_short_name) + '\0' + "ころも" + '\0'}));
  EXPECT_EQ(session_->ReadProperty(x_window_, "WM_ICON_NAME"), (Property{"UTF8_STRING", "ころも"}));
  EXPECT_EQ(session_->ReadProperty(x_window_, "_NET_WM_ICON_NAME"),
            (Property{"UTF8_STRING", "ころも"}));
  EXPECT_EQ(session_->ReadProperty(x_window_, "WM_NAME"), (Property{"UTF8_STRING", title_}));
  // A rename has to reach both the old property and the _NET one, each typed as UTF-8.
  backend_->SetTitle(window_, "苔の礁");
  EXPECT_EQ(session_->ReadProperty(x_window_, "WM_NAME"), (Property{"UTF8_STRING", "苔の礁"}));
  EXPECT_EQ(session_->ReadProperty(x_window_, "_NET_WM_NAME"), (Property{"UTF8_STRING", "苔の礁"}));
  // The locale variable is restored when this body ends, which is before TearDown runs, so the
  // backend must be gone by then.
  backend_.reset();
}

TEST_F(SdlBackendTest, ADialogTellsTheWindowManagerItsOwnerAndThatItHasNoCloseButton) {
  OpenWindow(370, 383);
  // The hints of an ordinary window, kept to show that the dialog's are its own and not a setting
  // of the whole backend.
  const X11Session::Property plain = session_->ReadProperty(x_window_, "_MOTIF_WM_HINTS");
  const std::string box_title = "確認";
  const ui::WindowId box = backend_->CreateWindow(box_title, 200, 100);
  // Both settings are made before the box is shown, since a window manager reads such properties
  // when a window is mapped.
  backend_->WithoutCloseButton(box);
  backend_->KeepAbove(box, window_);
  backend_->ShowWindow(box);
  const X11Session::WindowHandle x_box = session_->FindWindow(box_title, kPatienceMs);
  // In the value expected below, 3 is 1 + 2 for the two fields in use, 4 is the move function
  // alone, and 10 is 2 for the border + 8 for the title.
  const X11Session::Property hints = session_->ReadProperty(x_box, "_MOTIF_WM_HINTS");
  // Flags: functions and decorations; functions: moving only; decorations: border and title.
  EXPECT_EQ(hints, (X11Session::Property{"_MOTIF_WM_HINTS", Items({3, 4, 10, 0, 0})}));
  EXPECT_NE(plain, hints) << "other windows keep their buttons";
  // The property holds the server's id of the owner, so KeepAbove has to turn the backend's
  // window_ into x_window_.
  EXPECT_EQ(session_->ReadProperty(x_box, "WM_TRANSIENT_FOR"),
            (X11Session::Property{"WINDOW", Items({static_cast<std::uint32_t>(x_window_)})}));
}

TEST_F(SdlBackendTest, ClicksAndCloseRequestsArriveForTheWindow) {
  OpenWindow(370, 383);
  session_->Click(x_window_, {37, 52});
  EXPECT_EQ(DescribeAll(WaitForInput(Type::MouseUp)),
            DescribeAll({Expected(Type::MouseDown, window_, {37, 52}),
                         Expected(Type::MouseUp, window_, {37, 52})}));
  session_->RequestClose(x_window_);
  // The comparison includes the forced flag, which must be off: a close asked for through the
  // window can be refused, unlike one made by a signal.
  EXPECT_EQ(DescribeAll(WaitForInput(Type::CloseRequest)),
            DescribeAll({Expected(Type::CloseRequest, window_)}));
}

TEST_F(SdlBackendTest, SleepKeepsAClickMadeMeanwhileQueued) {
  OpenWindow(370, 383);
  session_->Click(x_window_, {5, 6}, 50);
  const std::int64_t before = backend_->NowMs();
  // SDL_HasEvent looks at the queue without fetching anything from the server, so the check below
  // holds only if the click was fetched before it, during the sleep.
  backend_->Sleep(200);
  EXPECT_GE(backend_->NowMs() - before, 200);
  // It reached SDL's queue during the sleep, and nothing took it from there.
  EXPECT_TRUE(SDL_HasEvent(SDL_MOUSEBUTTONUP));
  // Only the buttons are compared, since motion or repaints may be queued with them.
  std::vector<ui::Event> buttons;
  for (const ui::Event& e : Drain())
    if (e.type == Type::MouseDown || e.type == Type::MouseUp) buttons.push_back(e);
  EXPECT_EQ(DescribeAll(buttons), DescribeAll({Expected(Type::MouseDown, window_, {5, 6}),
                                               Expected(Type::MouseUp, window_, {5, 6})}));
}

TEST_F(SdlBackendTest, WaitLeavesTheEventItWokeForToThePoll) {
  OpenWindow(370, 383);
  const ui::Event escape = PushEscape();
  // The key is already queued, so this should return at once, and it must leave the key for Drain
  // to find.
  backend_->WaitEvent(backend_->NowMs() + kPatienceMs);
  const std::vector<ui::Event> queued = Drain();
  // An ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(queued.empty());
  EXPECT_EQ(Describe(queued.front()), Describe(escape));
}

TEST_F(SdlBackendTest, APollAfterAQuietWaitStillHandsOutWhatSdlQueuedMeanwhile) {
  OpenWindow(370, 383);
  backend_->WaitEvent(backend_->NowMs() + 20);  // nothing comes from the server
  // This enters SDL's queue without any traffic from the server, so a backend that concluded from
  // the quiet wait that there is nothing to read would miss it.
  const ui::Event escape = PushEscape();
  const std::vector<ui::Event> queued = Drain();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(Describe(queued.front()), Describe(escape));
}

TEST_F(SdlBackendTest, TranslatesWhatSdlReports) {
  OpenWindow(370, 383);
  // Keys are addressed to this window, and mouse and text events to the first, so a backend that
  // ignored the window number in an event would fail.
  const ui::WindowId second = backend_->CreateWindow("box", 100, 50);
  const ui::WindowId w = window_;
  const Uint32 sdl_second = SdlIdOf("box");
  const Uint32 sdl_w = SdlIdOf(title_);
  // SDL drops text events pushed while text input is off.
  backend_->StartTextInput(w, {10, 10, 2, 16});
  // Builds what SDL would report; ui_key below builds what the backend should make of it.
  auto key = [&](Uint32 type, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = sdl_second;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  };
  auto ui_key = [&](Type type, ui::Key k, bool shift, bool ctrl, bool alt = false) {
    ui::Event e = Expected(type, second);
    e.key = k;
    e.shift = shift;
    e.ctrl = ctrl;
    e.alt = alt;
    return e;
  };
  auto button = [&](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = sdl_w;
    e.button.button = which;
    e.button.x = 12;
    e.button.y = 34;
    return e;
  };
  auto editing = [&](const char* text, int start) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING_EXT;
    e.editExt.windowID = sdl_w;
    // SDL allocates the text of this event type on the heap, and whoever takes the event from the
    // queue frees it with SDL_free, so a string literal cannot be used here.
    e.editExt.text = SDL_strdup(text);
    e.editExt.start = start;
    return e;
  };
  auto ui_text = [&](Type type, const char* text, int cursor) {
    ui::Event e = Expected(type, w);
    e.text = text;
    e.cursor = cursor;
    return e;
  };
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  typed.text.windowID = sdl_w;
  // Unlike the editing event above, this type holds its text in a fixed array inside the event, so
  // it can be copied and pushed more than once.
  SDL_strlcpy(typed.text.text, "漢", sizeof typed.text.text);
  SDL_Event moved{};
  moved.type = SDL_WINDOWEVENT;
  moved.window.windowID = sdl_w;
  moved.window.event = SDL_WINDOWEVENT_MOVED;
  // Copied from the moved event for its type and window number; only the kind of window event
  // differs.
  SDL_Event close_box = moved;
  close_box.window.event = SDL_WINDOWEVENT_CLOSE;

  // An empty out means that the backend must swallow the event. F5 is not such a case: a key
  // without a name of its own still arrives, as Other.
  const struct {
    const char* what;
    SDL_Event in;
    std::optional<ui::Event> out;
  } cases[] = {
      {"keypad enter", key(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_LSHIFT),
       ui_key(Type::KeyDown, ui::Key::Enter, true, false)},
      {"ctrl+c up", key(SDL_KEYUP, SDLK_c, KMOD_RCTRL),
       ui_key(Type::KeyUp, ui::Key::C, false, true)},
      {"F5", key(SDL_KEYDOWN, SDLK_F5, KMOD_NONE),
       ui_key(Type::KeyDown, ui::Key::Other, false, false)},
      {"ctrl + '='", key(SDL_KEYDOWN, SDLK_EQUALS, KMOD_LCTRL),
       ui_key(Type::KeyDown, ui::Key::Plus, false, true)},
      {"ctrl + keypad plus", key(SDL_KEYDOWN, SDLK_KP_PLUS, KMOD_RCTRL),
       ui_key(Type::KeyDown, ui::Key::Plus, false, true)},
      {"ctrl + '-'", key(SDL_KEYDOWN, SDLK_MINUS, KMOD_LCTRL),
       ui_key(Type::KeyDown, ui::Key::Minus, false, true)},
      {"ctrl + '0'", key(SDL_KEYDOWN, SDLK_0, KMOD_LCTRL),
       ui_key(Type::KeyDown, ui::Key::Zero, false, true)},
      {"F11", key(SDL_KEYDOWN, SDLK_F11, KMOD_NONE),
       ui_key(Type::KeyDown, ui::Key::F11, false, false)},
      {"alt + enter", key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
       ui_key(Type::KeyDown, ui::Key::Enter, false, false, true)},
      {"left button", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
       Expected(Type::MouseDown, w, {12, 34})},
      {"right button", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT), std::nullopt},
      {"long composition", editing("こけのしょう", 3),
       ui_text(Type::TextEditing, "こけのしょう", 3)},
      {"committed text", typed, ui_text(Type::TextInput, "漢", 0)},
      {"window moved", moved, std::nullopt},
      {"the close box asks", close_box, Expected(Type::CloseRequest, w)},
  };
  // The cases go through one at a time, with the queue emptied after each, so an extra or missing
  // event is charged to the case that caused it.
  for (const auto& c : cases) {
    // SDL_PushEvent takes a pointer to non-const, hence the copy. It shares the heap text of an
    // editing event, so each case may be pushed only once.
    SDL_Event in = c.in;
    SDL_PushEvent(&in);
    std::vector<ui::Event> got;
    for (const ui::Event& e : Drain())
      if (e.type != Type::Exposed) got.push_back(e);
    std::vector<ui::Event> expected;
    if (c.out) expected.push_back(*c.out);
    EXPECT_EQ(DescribeAll(got), DescribeAll(expected)) << c.what;
  }

  // The text SDL makes of a key pressed with Ctrl types nothing; the next key's does.
  SDL_Event with_ctrl = key(SDL_KEYDOWN, SDLK_EQUALS, KMOD_LCTRL);
  SDL_Event plain = key(SDL_KEYDOWN, SDLK_a, KMOD_NONE);
  SDL_Event equals = typed;
  SDL_strlcpy(equals.text.text, "=", sizeof equals.text.text);
  // All four are queued before the first poll. The "=" that follows Ctrl + '=' must vanish, while
  // the text after the plain A must pass, so three events remain.
  for (SDL_Event* e : {&with_ctrl, &equals, &plain, &typed}) SDL_PushEvent(e);
  std::vector<ui::Event> got;
  for (const ui::Event& e : Drain())
    if (e.type != Type::Exposed) got.push_back(e);
  EXPECT_EQ(DescribeAll(got), DescribeAll({ui_key(Type::KeyDown, ui::Key::Plus, false, true),
                                           ui_key(Type::KeyDown, ui::Key::A, false, false),
                                           ui_text(Type::TextInput, "漢", 0)}));
  backend_->DestroyWindow(second);
}

// Real keys on four layouts, set as xmodmap sets them: what SDL reports of each becomes the key
// that the character the layout puts on it names.
TEST_F(SdlBackendTest, CtrlAndTheKeyThatTypesAZoomsCharacterIsThatZoomKeyOnEachLayout) {
  OpenWindow(370, 383);
  // The server sends real key presses to the focused window, and no window manager runs here to
  // give the focus.
  ASSERT_TRUE(session_->Focus(x_window_));
  using test_support::KeyboardLayout;
  const struct {
    const KeyboardLayout* layout;
    const char* what;
    std::vector<std::string> keys;  // each key's keysym without Shift
    ui::Key key;
  } cases[] = {
      {&test_support::kUsLayout, "US =", {"Control_L", "equal"}, ui::Key::Plus},
      {&test_support::kUsLayout,
       "US Shift = (+)",
       {"Control_L", "Shift_L", "equal"},
       ui::Key::Plus},
      {&test_support::kUsLayout, "US -", {"Control_L", "minus"}, ui::Key::Minus},
      {&test_support::kUsLayout, "US 0", {"Control_L", "0"}, ui::Key::Zero},
      {&test_support::kUsLayout, "US keypad +", {"Control_L", "KP_Add"}, ui::Key::Plus},
      {&test_support::kUsLayout, "US keypad -", {"Control_L", "KP_Subtract"}, ui::Key::Minus},
      {&test_support::kUsLayout, "US keypad 0", {"Control_L", "KP_Insert"}, ui::Key::Zero},
      {&test_support::kUsLayout, "US ;", {"Control_L", "semicolon"}, ui::Key::Other},
      {&test_support::kJapaneseLayout,
       "Japanese Shift ; (+)",
       {"Control_L", "Shift_L", "semicolon"},
       ui::Key::Plus},
      {&test_support::kJapaneseLayout,
       "Japanese Shift - (=)",
       {"Control_L", "Shift_L", "minus"},
       ui::Key::Plus},
      {&test_support::kJapaneseLayout, "Japanese -", {"Control_L", "minus"}, ui::Key::Minus},
      {&test_support::kJapaneseLayout, "Japanese 0", {"Control_L", "0"}, ui::Key::Zero},
      {&test_support::kJapaneseLayout, "Japanese ^", {"Control_L", "asciicircum"}, ui::Key::Other},
      {&test_support::kGermanLayout, "German +", {"Control_L", "plus"}, ui::Key::Plus},
      {&test_support::kGermanLayout,
       "German Shift 0 (=)",
       {"Control_L", "Shift_L", "0"},
       ui::Key::Plus},
      {&test_support::kGermanLayout, "German 0", {"Control_L", "0"}, ui::Key::Zero},
      {&test_support::kGermanLayout, "German -", {"Control_L", "minus"}, ui::Key::Minus},
      {&test_support::kGermanLayout, "German ß", {"Control_L", "ssharp"}, ui::Key::Other},
      {&test_support::kFrenchLayout,
       "French Shift à (0)",
       {"Control_L", "Shift_L", "agrave"},
       ui::Key::Zero},
      {&test_support::kFrenchLayout, "French à", {"Control_L", "agrave"}, ui::Key::Zero},
      {&test_support::kFrenchLayout, "French - (on 6)", {"Control_L", "minus"}, ui::Key::Minus},
      {&test_support::kFrenchLayout,
       "French Shift - (6)",
       {"Control_L", "Shift_L", "minus"},
       ui::Key::Minus},
      {&test_support::kFrenchLayout, "French ç (on 9)", {"Control_L", "ccedilla"}, ui::Key::Other},
      {&test_support::kFrenchLayout, "French =", {"Control_L", "equal"}, ui::Key::Plus},
      {&test_support::kFrenchLayout, "French keypad 0", {"Control_L", "KP_Insert"}, ui::Key::Zero},
      {&test_support::kFrenchLayout, "French keypad +", {"Control_L", "KP_Add"}, ui::Key::Plus},
  };
  // Null, so the first case maps its layout. The table is grouped by layout, so the keyboard is
  // remapped only where a new group starts.
  const KeyboardLayout* mapped = nullptr;
  for (const auto& c : cases) {
    if (c.layout != mapped) session_->MapKeys(*c.layout);
    mapped = c.layout;
    session_->PressKeys(c.keys);
    // Every key comes up again; the last one down is the one pressed with the others.
    std::vector<ui::Event> downs;
    // Counting releases shows when a case is over. Waiting for all of them keeps late key-ups from
    // being counted in the next case.
    std::size_t ups = 0;
    const std::int64_t deadline = backend_->NowMs() + kPatienceMs;
    for (;;) {
      for (ui::Event e; backend_->PollEvent(e);) {
        if (e.type == Type::KeyDown) downs.push_back(e);
        ups += e.type == Type::KeyUp;
      }
      if (ups == c.keys.size() || backend_->NowMs() >= deadline) break;
      backend_->WaitEvent(deadline);
    }
    // Stops the test on a wrong count, since back() below needs at least one event and leftovers
    // would confuse the next case.
    ASSERT_EQ(downs.size(), c.keys.size()) << c.what;
    ui::Event expected = Expected(Type::KeyDown, window_);
    expected.key = c.key;
    expected.ctrl = true;
    // A case has either two keys, Control and the key itself, or three with Shift in between, so
    // the count tells whether Shift is held.
    expected.shift = c.keys.size() == 3;
    EXPECT_EQ(Describe(downs.back()), Describe(expected)) << c.what;
  }
}

// Halves are rounded down. A window 100 wide at left L has its centre at L + 50; grown to 300 it
// must start at L - 100 to keep it, as L - 100 + 150 = L + 50.
ui::Point Centre(ui::Rect r) { return {r.left + r.width / 2, r.top + r.height / 2}; }

TEST_F(SdlBackendTest, AZoomEnlargesTheWindowAboutItsCentreAndDividesClicks) {
  OpenWindow(100, 60);
  const ui::Rect before = session_->Placement(x_window_);
  backend_->SetView(3, false);
  ASSERT_EQ(backend_->Scale(), 3);
  ASSERT_EQ(session_->ClientSize(x_window_), (ui::Point{300, 180}));
  EXPECT_EQ(Centre(session_->Placement(x_window_)), Centre(before));
  // The frame is already in enlarged pixels, 100 × 3 by 60 × 3, and the backend must not enlarge
  // it again: the single moss pixel at (30, 60) has paper right beside it.
  ui::Bitmap frame(300, 180, kPaper);
  frame.at(30, 60) = kMoss;
  PresentWhole(frame);
  ExpectPixels(Capture("sdl_backend_zoom_3"),
               {{30, 60, kMoss}, {31, 60, kPaper}, {299, 179, kPaper}});

  // Clicks are divided by the scale and rounded down: 32 / 3 gives 10 and 62 / 3 gives 20.
  session_->Click(x_window_, {32, 62});
  EXPECT_EQ(DescribeAll(WaitForInput(Type::MouseUp)),
            DescribeAll({Expected(Type::MouseDown, window_, {10, 20}),
                         Expected(Type::MouseUp, window_, {10, 20})}));
}

// Full screen is the window manager's to give.
class SdlBackendFullScreenTest : public SdlBackendTest {
 protected:
  void SetUp() override {
    if (!X11Session::WindowManagerInstalled()) GTEST_SKIP() << "Openbox is not installed";
    StartOn("1024x768x24", true);
  }

  // Whether the window manager gives the window the size in time; what SDL reports meanwhile is
  // taken.
  bool SizeBecomes(ui::Point size) {
    // Tries about every 20 ms. Only the pauses are counted, so the real limit can be somewhat
    // longer than kPatienceMs.
    for (int waited = 0; waited < kPatienceMs; waited += 20, SDL_Delay(20)) {
      Drain();
      if (session_->ClientSize(x_window_) == size) {
        // Takes what was queued between the drain above and the size check, so the backend has
        // seen the change before the test goes on.
        Drain();
        return true;
      }
    }
    return false;
  }
};

TEST_F(SdlBackendFullScreenTest, ShowsTheFrameCentredOnBlackAndGivesThePlaceBack) {
  OpenWindow(100, 60);
  // The window manager may move a new window, so the place is read once it has settled and
  // compared again at the end.
  const ui::Rect windowed = session_->SettledPlacement(x_window_, [&] { Drain(); });
  backend_->SetView(3, true);
  ASSERT_TRUE(SizeBecomes({1024, 768})) << "the window did not fill the screen";
  // The frame keeps its zoomed size in full screen. Its corner lies at ((1024 - 300) / 2, (768 -
  // 180) / 2) = (362, 294), and its last pixel at (661, 473); the points beside these must be
  // black.
  ui::Bitmap frame(300, 180, kPaper);
  frame.at(0, 0) = kMoss;
  PresentWhole(frame);
  // 300 × 180 centred on 1024 × 768.
  ExpectPixels(Capture("sdl_backend_full_screen"), {{362, 294, kMoss},
                                                    {363, 294, kPaper},
                                                    {361, 294, 0xFF000000u},
                                                    {661, 473, kPaper},
                                                    {662, 473, 0xFF000000u},
                                                    {661, 474, 0xFF000000u},
                                                    {0, 0, 0xFF000000u},
                                                    {1023, 767, 0xFF000000u}});

  session_->Click(x_window_, {362 + 31, 294 + 62});
  // Left of and above the frame the division must round down, not towards zero: (5 - 362) / 3 is
  // -119 and (5 - 294) / 3 is -96.3, giving -97. Rounding towards zero would turn clicks just
  // outside the edge into 0, inside the game.
  session_->Click(x_window_, {5, 5});
  EXPECT_EQ(DescribeAll(WaitForInput(Type::MouseUp)).front(),
            Describe(Expected(Type::MouseDown, window_, {10, 20})));
  // The call above stopped at the first click's release, so this one collects the second click.
  const std::vector<ui::Event> surround = WaitForInput(Type::MouseUp);
  ASSERT_FALSE(surround.empty());
  EXPECT_EQ(Describe(surround.front()), Describe(Expected(Type::MouseDown, window_, {-119, -97})))
      << "outside the game, where no control is";

  backend_->SetView(1, false);
  ASSERT_TRUE(SizeBecomes({100, 60})) << "the window did not come back";
  // The whole rectangle must match, so the window has to return to its old position as well as its
  // old size.
  EXPECT_EQ(session_->SettledPlacement(x_window_, [&] { Drain(); }), windowed);
}

TEST_F(SdlBackendTest, LeavesTheScreenSaverToTheDesktop) {
  OpenWindow(370, 383);
  // SDL 2 turns the screen saver off by default when video starts, so this holds only if that
  // default is overridden.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

// A wait with nothing due blocks until something comes; the end of the session, taken by any
// thread, ends it at once and closes the main window.
TEST_F(SdlBackendTest, AWaitEndsForAnEventOrASignalFromAnotherThread) {
  // 0 stands for an ordinary event; the rest are real signals, each tried on a backend of its own.
  for (int signal : {0, SIGHUP, SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == 0 ? "an event" : strsignal(signal));
    backend_.reset();
    // The default action is put back between the two backends, so what handles the signal is set
    // up for the new one and not left over from an earlier round.
    if (signal != 0) std::signal(signal, SIG_DFL);
    backend_.emplace();
    OpenWindow(370, 383);
    Drain();
    std::thread other([signal] {
      // Gives the main thread time to be inside WaitEvent when the event or signal comes.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (signal != 0) {
        // In a program with threads, raise sends the signal to the calling thread, so it is taken
        // away from the thread that waits.
        std::raise(signal);
        return;
      }
      // A user event wakes the wait but stands for no input, so no close request may come of it.
      SDL_Event user{};
      user.type = SDL_USEREVENT;
      SDL_PushEvent(&user);
    });
    const std::int64_t before = backend_->NowMs();
    backend_->WaitEvent(before + kPatienceMs);
    const std::int64_t waited = backend_->NowMs() - before;
    other.join();
    EXPECT_GE(waited, 100);
    // Well below the 5000 ms deadline, so a wait that merely ran out cannot pass.
    EXPECT_LT(waited, 2000) << "woken";
    std::vector<ui::Event> closes;
    for (const ui::Event& e : Drain())
      if (e.type == Type::CloseRequest) closes.push_back(e);
    EXPECT_EQ(DescribeAll(closes),
              signal == 0 ? DescribeAll({}) : DescribeAll({ForcedClose(window_)}));
  }
}

// SDL wakes its wait with an event sent to its newest window over a connection of its own, which a
// busy server may take after the destroy of a box just closed. The error that wake-up gets is the
// one the game plays on through; any other error, and the display's loss, still ends it as Xlib
// does, but only after the game has closed, which saves it.
TEST_F(SdlBackendTest, PlaysOnPastAWakeUpToADestroyedBoxAndClosesBeforeAnyOtherXErrorEndsIt) {
  // In this style each EXPECT_EXIT child starts the program anew and runs this test up to its own
  // statement, so it has its own server and connections. A plain fork would share the parent's X
  // connections.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The line goes to stderr, where the patterns below require it to come before Xlib's own error
  // message.
  backend_->SetSessionEndClose([] { std::fputs("closed first\n", stderr); });
  OpenWindow(370, 383);
  const ui::WindowId box = backend_->CreateWindow("箱", 120, 60);
  backend_->ShowWindow(box);
  const X11Session::WindowHandle x_box = session_->FindWindow("箱", kPatienceMs);
  session_->WaitMapped(x_box, kPatienceMs);
  // From here on x_box is the id of a window that no longer exists, which is what the cases need.
  backend_->DestroyWindow(box);
  Drain();
  // Xlib's handlers are the process's: this connection's errors meet the game's handler as SDL's
  // second connection's do.
  Display* other = XOpenDisplay(session_->DisplayName().c_str());
  ASSERT_NE(other, nullptr);
  const auto wake = [other](Window window) {
    XEvent wake_up{};
    wake_up.xclient.type = ClientMessage;
    wake_up.xclient.window = window;
    wake_up.xclient.format = 8;
    XSendEvent(other, window, False, NoEventMask, &wake_up);
    // Xlib only buffers the request; the sync waits for the server, so an error reaches the
    // handler before this returns.
    XSync(other, False);
  };
  // Made and destroyed on the other connection, so its id was never one of the backend's windows,
  // though the error it causes is the same BadWindow.
  const Window not_ours = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
  XDestroyWindow(other, not_ours);
  XSync(other, False);
  // Reached only if the process survives the provocation. It uses the backend once more and exits
  // with 0, so a case that should have ended with 1 fails if it gets here. _exit skips the
  // destructors and exit handlers.
  const auto plays_on = [&] {
    Drain();
    backend_->Present(window_, ui::Bitmap(370, 383), {});
    std::fputs("plays on\n", stderr);
    _exit(0);
  };
  struct Case {
    const char* what;
    std::function<void()> provoke;
    int exit_code;
    // A pattern for the child's stderr. The first one is closed at both ends, so playing on must
    // print nothing else, not even a warning.
    const char* printed;
  };
  const Case cases[] = {
      {"a wake-up to the destroyed box", [&] { wake(x_box); }, 0, "^plays on\n$"},
      {"a wake-up to a window another program destroyed", [&] { wake(not_ours); }, 1,
       "^closed first\n.*BadWindow.*X_SendEvent"},
      {"another request on the destroyed box",
       [&] {
         XMapWindow(other, x_box);
         // Without the sync the request could still lie in Xlib's buffer when plays_on leaves, and
         // the error would never come.
         XSync(other, False);
       },
       1, "^closed first\n.*BadWindow.*X_MapWindow"},
      {"the display lost",
       [&] {
         session_->StopServer();
         // The loss is noticed only when the connection is used, so the wait and the drain give
         // the backend the occasion. Xlib then ends the process with 1.
         backend_->WaitEvent(backend_->NowMs() + kPatienceMs);
         Drain();
       },
       1, "^closed first\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          c.provoke();
          plays_on();
        },
        testing::ExitedWithCode(c.exit_code), c.printed);
  }
  // The provoking calls ran only in the children, so in this process the connection and its server
  // are still up.
  XCloseDisplay(other);
}

// A screen 2160 pixels tall takes frames of 2 × 2 pixels for each of ours, shown as they are.
class SdlBackendHighResolutionTest : public SdlBackendTest {
 protected:
  void SetUp() override { StartOn("2560x2160x24"); }
};

TEST_F(SdlBackendHighResolutionTest, ShowsTheDoubledFramePixelForPixelAndHalvesClicks) {
  OpenWindow(370, 383);
  ASSERT_EQ(backend_->Scale(), 2);
  ASSERT_EQ(session_->ClientSize(x_window_), (ui::Point{740, 766}));
  // The frame is in screen pixels, 370 × 2 by 383 × 2. The lone moss pixel has paper next to it,
  // which shows that the backend does not double the frame itself.
  ui::Bitmap frame(740, 766, kPaper);
  frame.at(20, 20) = kMoss;
  PresentWhole(frame);
  ExpectPixels(Capture("sdl_backend_doubled"),
               {{20, 20, kMoss}, {21, 21, kPaper}, {19, 20, kPaper}, {739, 765, kPaper}});

  // Halves are rounded down: 21 / 2 gives 10 and 41 / 2 gives 20.
  session_->Click(x_window_, {21, 41});
  EXPECT_EQ(DescribeAll(WaitForInput(Type::MouseUp)),
            DescribeAll({Expected(Type::MouseDown, window_, {10, 20}),
                         Expected(Type::MouseUp, window_, {10, 20})}));
}

}  // namespace
