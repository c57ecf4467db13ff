// Opens and closes the hint's box of the real game over and over, by Return, Escape and the window
// manager's close request in turn, on a busy desktop: the X server, the game and two busy loops
// share one CPU. Counts the games that ended by themselves, with what they printed; each such game
// is started again on its save, until the closes are done.
//
//   box_close_stress [closes [--window-manager] [--unloaded] [--cpu N] [--close-game-every N]
//                    [--sigterm] [--game-dir FOLDER]]
//
// 1000 closes without a window manager unless told; Openbox with --window-manager; the last CPU
// the tool may use unless told. The game is closed at the end, and with --close-game-every after
// every N box closes and started again: each close (a SIGTERM with --sigterm) must end it with 0.
// The folder holds moss_reef with its cg/ and dat/ (build/asan/bin, say); the game built beside the
// tool unless told. Needs Xvfb (and Openbox).
#include <X11/keysym.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/x11_session.h"

namespace {

namespace fs = std::filesystem;
using test_support::X11Session;
using Clock = std::chrono::steady_clock;

// The middle of HINT, in client pixels, and the caption of the box it opens.
constexpr ui::Point kHintButton{326, 356};
constexpr const char* kBoxCaption = "ころも";
constexpr int kBoxMs = 20000;

struct Way {
  const char* name;
  unsigned long keysym;  // 0: the window manager's close request
};
constexpr std::array<Way, 3> kWays{{{"Return", XK_Return}, {"Escape", XK_Escape}, {"close", 0}}};

struct Options {
  int closes = 1000;
  bool window_manager = false;
  bool loaded = true;
  int cpu = -1;
  int close_game_every = 0;
  bool sigterm = false;
  fs::path game = MOSS_OUTPUT_DIR;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--window-manager")
      options.window_manager = true;
    else if (arg == "--sigterm")
      options.sigterm = true;
    else if (arg == "--unloaded")
      options.loaded = false;
    else if (arg == "--close-game-every" && has_value)
      options.close_game_every = std::atoi(argv[++i]);
    else if (arg == "--cpu" && has_value)
      options.cpu = std::atoi(argv[++i]);
    else if (arg == "--game-dir" && has_value)
      options.game = argv[++i];
    else if (!arg.empty() && arg[0] != '-')
      options.closes = std::atoi(arg.c_str());
    else
      throw std::invalid_argument("unknown option " + arg);
  }
  return options;
}

int LastAllowedCpu() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof allowed, &allowed);
  int last = 0;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) last = cpu;
  return last;
}

// While it lives, what this process starts runs on the one CPU only.
class PinnedTo {
 public:
  explicit PinnedTo(int cpu) {
    sched_getaffinity(0, sizeof before_, &before_);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0)
      throw std::runtime_error("cannot run on CPU " + std::to_string(cpu));
  }
  ~PinnedTo() { sched_setaffinity(0, sizeof before_, &before_); }
  PinnedTo(const PinnedTo&) = delete;
  PinnedTo& operator=(const PinnedTo&) = delete;

 private:
  cpu_set_t before_;
};

// Two programs that never rest, as a build or a browser beside the game.
class BusyLoops {
 public:
  BusyLoops() {
    for (pid_t& pid : pids_) {
      pid = fork();
      if (pid != 0) continue;
      // Not a moment longer than the tool, however it ends.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      for (volatile unsigned long spin = 0;;) {
        const unsigned long next = spin + 1;
        spin = next;
      }
    }
  }
  ~BusyLoops() {
    for (pid_t pid : pids_) {
      if (pid <= 0) continue;
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;

 private:
  std::array<pid_t, 2> pids_{};
};

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::string FirstLines(const fs::path& file, int count) {
  std::ifstream in(file);
  std::string out, line;
  for (int i = 0; i < count && std::getline(in, line); ++i) out += "    " + line + "\n";
  return out;
}

class Stress {
 public:
  Stress(const Options& options, X11Session& x) : options_(options), x_(x) {
    test_support::CopyGame(options.game, dir_.path());
  }

  void Run() {
    Start();
    while (closes_ < options_.closes) {
      if (Ended()) {
        Start();
        continue;
      }
      CloseOneBox();
      if (options_.close_game_every > 0 && closes_ % options_.close_game_every == 0 &&
          closes_ < options_.closes && CloseTheGame())
        Start();
    }
    CloseTheGame();
  }

  // By its close request, which it must answer by saving and ending with 0; false when it ended
  // by itself before.
  bool CloseTheGame() {
    // The last box's close may still end it.
    Sleep(500);
    if (Ended()) return false;
    if (options_.sigterm)
      kill(pid_, SIGTERM);
    else
      x_.RequestClose(window_);
    const auto code = x_.WaitForExit(pid_, 30000);
    if (!code) {
      kill(pid_, SIGKILL);
      x_.WaitForExit(pid_, 10000);
    }
    exit_code_ = code.value_or(-1);
    ++game_closes_;
    if (code != 0) {
      ++failed_game_closes_;
      std::printf("the game ended with %d after its close, printing:\n%s", code.value_or(-1),
                  FirstLines(Log(), 8).c_str());
    }
    x_.WaitUntilNoWindow(test_support::kGameTitle, 5000);
    return true;
  }

  int Report() const {
    std::printf("%d box closes (", closes_);
    for (std::size_t way = 0; way < kWays.size(); ++way)
      std::printf("%s%s %d", way ? ", " : "", kWays[way].name, by_way_[way]);
    std::printf(") in %d games, %s window manager, %s\n", starts_,
                options_.window_manager ? "under Openbox as" : "without a",
                options_.loaded ? "on one CPU with two busy loops" : "unloaded");
    std::printf("games that ended by themselves %d, boxes that did not open %d or close %d\n",
                ends_, unopened_, unclosed_);
    std::printf("games closed %d, of which ended with other than 0: %d\n", game_closes_,
                failed_game_closes_);
    return ends_ + unopened_ + unclosed_ + failed_game_closes_ == 0 ? 0 : 1;
  }

 private:
  fs::path Log() const { return dir_.path() / "stderr.txt"; }

  void Start() {
    const std::string cpu = std::to_string(options_.cpu);
    std::vector<std::string> argv = {"sh", "-c", "exec \"$0\" 2>\"$1\"",
                                     (dir_.path() / "moss_reef").string(), Log().string()};
    if (options_.loaded) argv.insert(argv.begin(), {"taskset", "-c", cpu});
    pid_ = x_.Start(argv);
    exit_code_.reset();
    ++starts_;
    window_ = x_.FindWindow(test_support::kGameTitle, kBoxMs);
    x_.WaitMapped(window_, kBoxMs);
  }

  // The exit code once the game has ended; it can be reaped only once.
  std::optional<int> Exited() {
    if (!exit_code_) exit_code_ = x_.WaitForExit(pid_, 0);
    return exit_code_;
  }

  bool Ended() {
    const auto code = Exited();
    if (!code) return false;
    ++ends_;
    std::printf("after %d closes the game ended by itself with %d, printing:\n%s", closes_, *code,
                FirstLines(Log(), 8).c_str());
    x_.WaitUntilNoWindow(test_support::kGameTitle, 5000);
    return true;
  }

  std::optional<X11Session::WindowHandle> OpenBox() {
    x_.Click(window_, kHintButton);
    for (const auto give_up = Clock::now() + std::chrono::milliseconds(kBoxMs);
         Clock::now() < give_up; Sleep(5)) {
      if (Exited()) return std::nullopt;
      try {
        const X11Session::WindowHandle box = x_.FindWindow(kBoxCaption, 0);
        x_.WaitMapped(box, 0);
        return box;
      } catch (const std::runtime_error&) {
      }
    }
    return std::nullopt;
  }

  bool Gone(X11Session::WindowHandle box) {
    for (const auto give_up = Clock::now() + std::chrono::milliseconds(kBoxMs);
         Clock::now() < give_up; Sleep(5)) {
      try {
        x_.WaitMapped(box, 0);
      } catch (const std::runtime_error&) {
        return true;
      }
    }
    return false;
  }

  void CloseOneBox() {
    const auto box = OpenBox();
    if (!box) {
      unopened_ += !Exited();
      return;
    }
    const std::size_t way = static_cast<std::size_t>(closes_) % kWays.size();
    if (kWays[way].keysym == 0)
      x_.RequestClose(*box);
    else
      x_.PressKey(*box, kWays[way].keysym);
    if (!Gone(*box)) {
      ++unclosed_;
      return;
    }
    ++closes_;
    ++by_way_[way];
    if (closes_ % 250 == 0)
      std::printf("%d closes, %d ends\n", closes_, ends_), std::fflush(stdout);
  }

  Options options_;
  X11Session& x_;
  test_support::TempDir dir_;
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
  X11Session::WindowHandle window_ = 0;
  int closes_ = 0;
  std::array<int, kWays.size()> by_way_{};
  int starts_ = 0;
  int ends_ = 0;
  int unopened_ = 0;
  int unclosed_ = 0;
  int game_closes_ = 0;
  int failed_game_closes_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    options = Parse(argc, argv);
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "box_close_stress: %s\n", error.what());
    return 2;
  }
  if (!X11Session::XvfbInstalled() ||
      (options.window_manager && !X11Session::WindowManagerInstalled())) {
    std::fprintf(stderr, "box_close_stress: Xvfb (and for --window-manager Openbox) is needed\n");
    return 1;
  }
  if (options.cpu < 0) options.cpu = LastAllowedCpu();
  // The server and the busy loops start on the one CPU; the game is put there as it starts.
  std::optional<PinnedTo> pinned;
  if (options.loaded) pinned.emplace(options.cpu);
  X11Session x;
  std::optional<BusyLoops> busy;
  if (options.loaded) busy.emplace();
  pinned.reset();
  if (options.window_manager) x.StartWindowManager();
  Stress stress(options, x);
  stress.Run();
  return stress.Report();
}
