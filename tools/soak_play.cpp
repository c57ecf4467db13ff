// Plays the real game at random for a while, as a restless player would: clicks anywhere (most
// often on the buttons), keys, boxes answered with Return, y, n, Escape or the window manager's
// close request, and now and then the end of the game by a close or SIGTERM and a new start on
// the save it left. Counts what it did and every crash, hang, sanitizer report and save that is
// unreadable or out of range.
//
//   soak_play [minutes [folder]]   (2 minutes of the game built beside it unless told; needs Xvfb)
//
// The folder holds moss_reef with its cg/ and dat/: build/asan/bin, say, for the sanitizers.
#include <X11/keysym.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "state/save_file.h"
#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/x11_session.h"

namespace {

namespace fs = std::filesystem;
using test_support::X11Session;
using Clock = std::chrono::steady_clock;

// Where the buttons are, in client pixels: the commands, then the right column where an open
// stone box shows its stones, its cancel button and its cash-in picture.
constexpr std::array<ui::Point, 21> kTargets{{
    {100, 310}, {100, 310}, {100, 310}, {286, 264}, {286, 264}, {286, 264}, {286, 264},
    {286, 264}, {286, 288}, {286, 312}, {256, 336}, {338, 336}, {244, 356}, {326, 356},
    {284, 56},  {284, 104}, {284, 152}, {284, 200}, {284, 224}, {284, 360}, {284, 290},
}};
// Two points of the explore button's face, which the scene shows through while it is hidden.
constexpr std::array<ui::Point, 2> kExploreFace{{{10, 310}, {190, 310}}};
constexpr ui::TColor kButtonFace = 0xC0C0C0;
constexpr int kEndMs = 30000;

struct Way {
  const char* name;
  unsigned long keysym;  // 0: the window manager's close request
};
constexpr std::array<Way, 5> kWays{{{"Return", XK_Return},
                                    {"y", XK_y},
                                    {"n", XK_n},
                                    {"Escape", XK_Escape},
                                    {"a close request", 0}}};

// A game half-way: every stone at 2, so that summons, items and both cash-ins come up at once.
game::GameVars FirstSave() {
  game::GameVars vars;
  vars.hi_name = "先代";
  vars.score = 120;
  vars.lv = 3;
  vars.hp = 55;
  vars.str = 5;
  vars.stage = 1;
  for (int first : {1, 101})
    for (int index = first; index < first + 8; ++index) vars.stock[index] = 2;
  return vars;
}

// What a save may hold: the status display's caps, a value one above them (a gain the status
// refresh has not met yet when the game closes), hit points an escape or a gamble adds above 999.
std::string OutOfRange(const game::GameVars& v) {
  std::string out;
  const auto check = [&](const char* name, std::int32_t value, std::int32_t low,
                         std::int32_t high) {
    if (value < low || value > high) out += std::string(" ") + name + "=" + std::to_string(value);
  };
  check("score", v.score, 0, INT32_MAX);
  check("lv", v.lv, 1, 99);
  check("hp", v.hp, 0, 999 + 15 * 99 + 100);
  check("exp", v.exp, 0, 99);
  check("str", v.str, 0, 100);
  check("kawaii", v.kawaii, 0, 100);
  check("travel", v.travel, 0, 100);
  check("hi_score", v.hi_score, 0, INT32_MAX);
  check("stage", v.stage, 1, INT32_MAX);
  return out;
}

int SanitizerReports(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder))
    count += entry.path().filename().string().starts_with("sanitizer");
  return count;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct Counts {
  int starts = 0;
  int clicks = 0;
  int keys = 0;
  // By box (0 the question, 1 the OK box) and way of answering: the answers that closed it, and
  // those it let pass.
  std::array<std::array<int, 5>, 2> closed{};
  std::array<std::array<int, 5>, 2> ignored{};
  int battles = 0;
  int closes = 0;
  int sigterms = 0;
  int crashes = 0;
  int hangs = 0;
  int bad_saves = 0;
  int temporary_files = 0;
};

class Soak {
 public:
  Soak(const fs::path& game, X11Session& x) : x_(x) {
    test_support::CopyGame(game, dir_.path());
    game::WriteSaveFile(FirstSave(), Save());
    fs::create_directories(Reports());
  }

  fs::path Save() const { return dir_.path() / "dat" / "my.dat"; }
  fs::path Reports() const { return dir_.path() / "reports"; }
  int Reported() const { return SanitizerReports(Reports()); }

  // One life of the game: start, START, play until the time, end it.
  void Life(Clock::time_point until) {
    const std::string log = "log_path=" + (Reports() / "sanitizer").string();
    pid_ = x_.Start({(dir_.path() / "moss_reef").string()},
                    {"ASAN_OPTIONS=" + log, "UBSAN_OPTIONS=print_stacktrace=1:" + log});
    ++counts.starts;
    window_ = x_.FindWindow(test_support::kGameTitle, 20000);
    x_.WaitMapped(window_, 20000);
    x_.Click(window_, test_support::kStartButton);
    bool exploring = true;
    while (Clock::now() < until) {
      if (const auto code = x_.WaitForExit(pid_, 0)) {
        std::printf("the game ended by itself with %d\n", *code);
        ++counts.crashes;
        x_.WaitUntilNoWindow(test_support::kGameTitle, 5000);
        return;
      }
      if (!AnswerABox()) Act();
      if (const auto now_exploring = Exploring()) {
        counts.battles += exploring && !*now_exploring;
        exploring = *now_exploring;
      }
      Sleep(Between(10, 300));
    }
    End();
  }

  Counts counts;

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // The explore button's face shows outside battles only; nothing when the window cannot be read.
  std::optional<bool> Exploring() {
    try {
      const ui::Bitmap shot = x_.Capture(window_);
      for (ui::Point p : kExploreFace)
        if (ui::ToTColor(shot.at(p.x, p.y)) != kButtonFace) return false;
      return true;
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
  }

  // An open box and whether it is the question.
  std::optional<std::pair<X11Session::WindowHandle, bool>> OpenBox() {
    for (bool question : {true, false}) {
      try {
        const X11Session::WindowHandle box = x_.FindWindow(question ? "確認" : "ころも", 0);
        x_.WaitMapped(box, 0);
        return std::pair{box, question};
      } catch (const std::runtime_error&) {
      }
    }
    return std::nullopt;
  }

  bool Gone(X11Session::WindowHandle box) {
    for (const auto give_up = Clock::now() + std::chrono::seconds(1); Clock::now() < give_up;
         Sleep(20)) {
      try {
        x_.WaitMapped(box, 0);
      } catch (const std::runtime_error&) {
        return true;
      }
    }
    return false;
  }

  // Answers an open box in one of the ways a player has, Return when told; false when none is
  // open.
  bool AnswerABox(bool with_return = false) {
    const auto open = OpenBox();
    if (!open) return false;
    const auto [box, question] = *open;
    const int way = with_return ? 0 : Between(0, kWays.size() - 1);
    if (kWays[way].keysym == 0)
      x_.RequestClose(box);
    else if (!x_.PressKey(box, kWays[way].keysym))
      return true;  // gone meanwhile
    ++(Gone(box) ? counts.closed : counts.ignored)[question ? 0 : 1][way];
    return true;
  }

  void Act() {
    if (Between(0, 9) < 2) {
      constexpr std::array<unsigned long, 7> kKeys{XK_Tab, XK_space, XK_Return, XK_Escape,
                                                   XK_y,   XK_n,     XK_a};
      counts.keys += x_.PressKey(window_, kKeys[Between(0, kKeys.size() - 1)]);
      return;
    }
    const ui::Point at = Between(0, 3) == 0 ? ui::Point{Between(0, 369), Between(0, 382)}
                                            : kTargets[Between(0, kTargets.size() - 1)];
    x_.Click(window_, at);
    ++counts.clicks;
  }

  // Ends the game, mostly as a player closes it, sometimes as a session's end does, answering
  // whatever box it still shows; then checks what it saved.
  void End() {
    const bool by_signal = Between(0, 4) == 0;
    if (by_signal) {
      kill(pid_, SIGTERM);
      ++counts.sigterms;
    } else {
      x_.RequestClose(window_);
      ++counts.closes;
    }
    std::optional<int> code;
    for (const auto give_up = Clock::now() + std::chrono::milliseconds(kEndMs);
         !code && Clock::now() < give_up;) {
      AnswerABox(true);
      Sleep(100);
      code = x_.WaitForExit(pid_, 0);
    }
    if (!code) {
      std::printf("the game did not end within %d ms of its close\n", kEndMs);
      ++counts.hangs;
      kill(pid_, SIGKILL);
      x_.WaitForExit(pid_, 10000);
    } else if (*code != 0) {
      std::printf("the game ended with %d after its close\n", *code);
      ++counts.crashes;
    }
    x_.WaitUntilNoWindow(test_support::kGameTitle, 5000);
    CheckSave();
  }

  void CheckSave() {
    game::GameVars saved;
    try {
      game::ReadSaveFile(saved, Save());
      if (const std::string bad = OutOfRange(saved); !bad.empty()) {
        std::printf("a save out of range:%s\n", bad.c_str());
        ++counts.bad_saves;
      }
    } catch (const std::exception& error) {
      std::printf("a save that cannot be read: %s\n", error.what());
      ++counts.bad_saves;
      game::WriteSaveFile(FirstSave(), Save());
    }
    for (const auto& entry : fs::directory_iterator(Save().parent_path()))
      counts.temporary_files += entry.path().extension() == ".tmp";
  }

  X11Session& x_;
  test_support::TempDir dir_;
  std::mt19937 random_{std::random_device{}()};
  pid_t pid_ = -1;
  X11Session::WindowHandle window_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const double minutes = argc > 1 ? std::atof(argv[1]) : 2;
  const fs::path game = argc > 2 ? fs::path(argv[2]) : fs::path(MOSS_OUTPUT_DIR);
  if (!X11Session::XvfbInstalled()) {
    std::fprintf(stderr, "soak_play: Xvfb is not installed\n");
    return 1;
  }
  X11Session x;
  Soak soak(game, x);
  std::mt19937 random(std::random_device{}());
  const auto began = Clock::now();
  const auto end = began + std::chrono::milliseconds(static_cast<long>(minutes * 60000));
  while (Clock::now() < end) {
    // A life of 20 s to 2 min, or what is left.
    const auto until = std::min(
        end,
        Clock::now() + std::chrono::seconds(std::uniform_int_distribution<int>(20, 120)(random)));
    soak.Life(until);
  }
  const Counts& c = soak.counts;
  const int reports = soak.Reported();
  std::printf("%.1f minutes: %d starts, %d clicks, %d keys, %d battles seen begin\n",
              std::chrono::duration<double>(Clock::now() - began).count() / 60, c.starts, c.clicks,
              c.keys, c.battles);
  // y and n answer only the question; an OK box lets them pass.
  int unanswered = 0;
  for (int kind = 0; kind < 2; ++kind) {
    const bool question = kind == 0;
    int boxes = 0;
    std::string ways;
    for (std::size_t way = 0; way < kWays.size(); ++way) {
      // Each box ends at the one answer that closed it.
      boxes += c.closed[kind][way];
      ways += std::string(way ? "; " : "") + kWays[way].name + " closed " +
              std::to_string(c.closed[kind][way]) + ", let pass " +
              std::to_string(c.ignored[kind][way]);
      const unsigned long key = kWays[way].keysym;
      if (question || key == XK_Return || key == XK_Escape || key == 0)
        unanswered += c.ignored[kind][way];
    }
    std::printf("%d %s: %s\n", boxes, question ? "questions" : "OK boxes", ways.c_str());
  }
  std::printf("answers that should have closed a box and did not: %d\n", unanswered);
  std::printf("ended by a close %d, by SIGTERM %d\n", c.closes, c.sigterms);
  std::printf("crashes %d, hangs %d, sanitizer reports %d, bad saves %d, temporary files %d\n",
              c.crashes, c.hangs, reports, c.bad_saves, c.temporary_files);
  return c.crashes + c.hangs + reports + c.bad_saves + c.temporary_files + unanswered == 0 ? 0 : 1;
}
