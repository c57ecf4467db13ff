// How the game behaves on a desktop, in one run under Xvfb: its start-up against a bare SDL2 +
// SDL2_ttf window, its memory beside that window's, and what it costs while it idles after START,
// without a sound device and with a PulseAudio server.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/x11_session.h"
#include "tools/x_request_tap.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test_support::X11Session;
using tools::XRequestTap;

using test_support::kGameTitle;
using test_support::kStartButton;
// Pause after the first paint before memory is read, and before START is clicked.
constexpr int kSettleMs = 500;
// The caret blinks for 10 s after the last key, and from the start.
constexpr int kCaretRestsAfterMs = 12000;

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Returns what the shell command prints and drops its exit status; the result is empty if the
// command could not be started. Output longer than the buffer arrives in pieces that are joined
// again.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// The shell prints nothing for a program it does not know, so empty output is the answer.
bool OnPath(const std::string& program) {
  return !Run("command -v " + program + " 2>/dev/null").empty();
}

// The CPU time of every thread the process has now, in nanoseconds, as the scheduler counts it.
long long CpuNs(pid_t pid) {
  long long ns = 0;
  // With an error code a process that is already gone gives an empty listing, and so a sum of 0,
  // instead of an exception.
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long on_cpu = 0;
    // The first number in schedstat is the time spent on a CPU. A thread that ended since the
    // listing fails to read and adds nothing.
    if (schedstat >> on_cpu) ns += on_cpu;
  }
  return ns;
}

// The colon after the name keeps a longer field name from matching. For a line such as "VmRSS:
// 1234 kB" stol skips the blanks and stops at the unit, giving 1234. A missing file or field gives
// 0.
long StatusField(const fs::path& status, const std::string& name) {
  std::ifstream in(status);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(name + ":")) return std::stol(line.substr(name.size() + 1));
  return 0;
}

long RssKiB(pid_t pid) { return StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS"); }

// Context switches of each thread, by its name and number: each is one time it woke up. A thread
// that ends between two looks is not seen.
std::map<std::string, long> Wakeups(pid_t pid) {
  std::map<std::string, long> by_thread;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    // Threads can share a name; the number keeps their counts apart and lets two samples be
    // matched thread by thread.
    by_thread[name + " " + task.path().filename().string()] =
        StatusField(task.path() / "status", "voluntary_ctxt_switches") +
        StatusField(task.path() / "status", "nonvoluntary_ctxt_switches");
  }
  return by_thread;
}

// Takes a copy because it sorts. An even count gives the mean of the middle two: 1, 2, 4, 10 gives
// 3. The list must not be empty, which Parse ensures by allowing no fewer than one pair.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Launch {
  pid_t pid = -1;
  double first_paint_ms = 0;
};

// Starts a program through the tap and waits until its first image reaches the server.
Launch StartAndPaint(X11Session& x, XRequestTap& tap, const std::vector<std::string>& argv,
                     const std::vector<std::string>& environment) {
  // Has to come before the start, or the first paint of the program before would be taken for this
  // one's.
  tap.Reset();
  const auto exec = Clock::now();
  Launch launch{x.Start(argv, environment)};
  // The polling step does not blur the result, since the time comes from the tap's own record of
  // the first paint and not from the moment it is noticed here.
  while (!tap.Read().first_paint) {
    if (Clock::now() - exec > std::chrono::seconds(20))
      throw std::runtime_error(argv[0] + " painted nothing within 20 s");
    // A wait of 0 ms only looks whether the program has ended, so an early exit is reported at
    // once and not after 20 s.
    if (x.WaitForExit(launch.pid, 0)) throw std::runtime_error(argv[0] + " ended before painting");
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  launch.first_paint_ms =
      std::chrono::duration<double, std::milli>(*tap.Read().first_paint - exec).count();
  return launch;
}

// SIGKILL cannot be handled, so the game gets no chance to save on its way out; the wait then
// collects the process.
void Stop(X11Session& x, pid_t pid) {
  kill(pid, SIGKILL);
  x.WaitForExit(pid, 5000);
}

// A PulseAudio server with one null sink that suspends after 5 s of silence, as a desktop's does.
class SoundServer {
 public:
  SoundServer(X11Session& x, const fs::path& dir) : x_(x) {
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete before the server starts and reads it.
    std::ofstream(dir / "default.pa")
        << "load-module module-native-protocol-unix socket=" << (dir / "native").string()
        << " auth-anonymous=1\n"
        << "load-module module-null-sink sink_name=speakers\n"
        << "load-module module-suspend-on-idle timeout=5\n";
    // The server takes its modules from this script alone, and HOME and the runtime folder point
    // into the given folder, away from the user's own settings.
    pid_ = x.Start(
        {"pulseaudio", "-n", "-F", (dir / "default.pa").string(), "--daemonize=no",
         "--exit-idle-time=-1", "--disallow-exit", "--log-target=file:" + (dir / "log").string()},
        {"HOME=" + dir.string(), "XDG_RUNTIME_DIR=" + dir.string()});
    // The server counts as up once its socket exists; 500 steps of 10 ms allow it 5 s.
    for (int i = 0; i < 500 && !fs::exists(dir / "native"); ++i) Wait(10);
    if (!fs::exists(dir / "native")) throw std::runtime_error("PulseAudio did not come up");
    server_ = "PULSE_SERVER=unix:" + (dir / "native").string();
  }
  ~SoundServer() { Stop(x_, pid_); }
  pid_t pid() const { return pid_; }
  const std::string& ClientSetting() const { return server_; }

 private:
  // Only a reference, which the destructor uses to stop the server, so the session has to outlive
  // this object.
  X11Session& x_;
  pid_t pid_ = -1;
  std::string server_;
};

struct StartUp {
  double bare_ms, game_ms, ratio;
  double bare_rss_kib, game_rss_kib;
  double game_frames;  // presents that reached the server by the time the RSS was read
};

// The two programs take turns, so a slow change in the machine's load falls on both. The ratio is
// the median of each pair's own ratio: bare and game times of 10 and 20, 20 and 30, 10 and 40 give
// 2, while their medians, 10 and 30, would give 3.
StartUp PairedStartUps(X11Session& x, XRequestTap& tap, const std::vector<std::string>& bare,
                       const std::vector<std::string>& game,
                       const std::vector<std::string>& environment, int pairs) {
  std::vector<double> bare_ms, game_ms, ratios, bare_rss, game_rss, game_frames;
  for (int i = 0; i < pairs; ++i) {
    Launch b = StartAndPaint(x, tap, bare, environment);
    Wait(kSettleMs);
    bare_rss.push_back(static_cast<double>(RssKiB(b.pid)));
    Stop(x, b.pid);
    Launch g = StartAndPaint(x, tap, game, environment);
    Wait(kSettleMs);
    game_rss.push_back(static_cast<double>(RssKiB(g.pid)));
    // Read before the next StartAndPaint, which resets the tap's counts.
    game_frames.push_back(static_cast<double>(tap.Read().frames));
    Stop(x, g.pid);
    bare_ms.push_back(b.first_paint_ms);
    game_ms.push_back(g.first_paint_ms);
    ratios.push_back(g.first_paint_ms / b.first_paint_ms);
  }
  return {Median(bare_ms),  Median(game_ms),  Median(ratios),
          Median(bare_rss), Median(game_rss), Median(game_frames)};
}

// The counts are running totals, so only the difference between two samples says something about
// the time between them.
struct Sample {
  Clock::time_point at;
  long long cpu_ns;
  long long server_ns;
  std::map<std::string, long> wakeups;
  XRequestTap::Counts x;
};

// A braced list is evaluated from left to right, so the clock is read first in both samples and
// their distance stays comparable. Without a sound server its time is 0.
Sample Take(pid_t game, pid_t server, XRequestTap& tap) {
  return {Clock::now(), CpuNs(game), server > 0 ? CpuNs(server) : 0, Wakeups(game), tap.Read()};
}

// What the game costs while nobody touches it: on the start screen once the name box's caret has
// stopped blinking, or after START once its sound and the sound server's suspend timeout are past.
enum class Screen { Start, AfterStart };

void Idle(X11Session& x, XRequestTap& tap, const std::vector<std::string>& game,
          const std::vector<std::string>& environment, pid_t server, const std::string& what,
          Screen screen, int idle_s) {
  Launch g = StartAndPaint(x, tap, game, environment);
  const X11Session::WindowHandle window = x.FindWindow(kGameTitle, 20000);
  if (screen == Screen::AfterStart) {
    Wait(kSettleMs);
    x.Click(window, kStartButton);
  }
  // After START the 10 s have to cover the sound and then the server's 5 s suspend timeout; on the
  // start screen 12 s outlast the 10 s of blinking.
  Wait(screen == Screen::AfterStart ? 10000 : kCaretRestsAfterMs);
  const Sample before = Take(g.pid, server, tap);
  Wait(idle_s * 1000);
  const Sample after = Take(g.pid, server, tap);
  // Memory is read after the second sample, so reading it does not fall into the measured time,
  // and before the game is stopped, while its status can still be read.
  const long rss = RssKiB(g.pid);
  Stop(x, g.pid);

  const double seconds = std::chrono::duration<double>(after.at - before.at).count();
  long wakeups = 0;
  std::string by_thread;
  for (const auto& [name, count] : after.wakeups) {
    const auto was = before.wakeups.find(name);
    // A thread that began between the samples counts from 0. One that ended is not in the later
    // sample, so its wakeups drop out of the total.
    const long woke = count - (was == before.wakeups.end() ? 0 : was->second);
    wakeups += woke;
    char part[96];
    // snprintf cuts an overlong entry short at the buffer's size.
    std::snprintf(part, sizeof part, "%s%s %.2f", by_thread.empty() ? "" : ", ", name.c_str(),
                  woke / seconds);
    by_thread += part;
  }
  std::printf("idle %.0f s %s, %s:\n", seconds,
              screen == Screen::AfterStart ? "after START" : "on the start screen, caret at rest",
              what.c_str());
  // The percentage is of one CPU: 6 ms of CPU time in 60 s is 0.01 %, and several busy threads
  // together could pass 100 %.
  const long long cpu_ns = after.cpu_ns - before.cpu_ns;
  std::printf("  game CPU %.4f %% (%.2f ms), %.2f wakeups/s (%s), RSS %ld KiB\n",
              100.0 * static_cast<double>(cpu_ns) / 1e9 / seconds,
              static_cast<double>(cpu_ns) / 1e6, wakeups / seconds, by_thread.c_str(), rss);
  std::printf("  to the X server: %llu frames, %llu images, %llu bytes\n",
              static_cast<unsigned long long>(after.x.frames - before.x.frames),
              static_cast<unsigned long long>(after.x.images - before.x.images),
              static_cast<unsigned long long>(after.x.bytes - before.x.bytes));
  if (server > 0)
    std::printf("  sound server CPU %.4f %%\n",
                100.0 * static_cast<double>(after.server_ns - before.server_ns) / 1e9 / seconds);
  // Shows each result as soon as its run is over, even when the output goes to a pipe or a file.
  std::fflush(stdout);
}

struct Options {
  fs::path game_dir;
  fs::path bare;
  int pairs = 21;
  int idle_s = 60;
};

Options Parse(int argc, char** argv) {
  // The defaults are found beside this program's own binary, whatever the current folder is.
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  Options options{here, here / "bare_window"};
  // Arguments are taken as pairs of flag and value. A lone last one is not looked at here and
  // leads to the usage message below, since argc is then even. A count below 1 is raised to 1, and
  // one that is not a number makes stoi throw.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--game-dir")
      options.game_dir = argv[i + 1];
    else if (flag == "--pairs")
      options.pairs = std::max(1, std::stoi(argv[i + 1]));
    else if (flag == "--idle-seconds")
      options.idle_s = std::max(1, std::stoi(argv[i + 1]));
    else
      throw std::runtime_error("unknown option " + flag);
  }
  if (argc % 2 == 0)
    throw std::runtime_error(
        "usage: desktop_probe [--game-dir DIR] [--pairs N] [--idle-seconds S]");
  return options;
}

int Probe(const Options& options) {
  // The format has no line break, so the output is the bare path. Where the font is missing
  // fc-match names the nearest one it has, which the line printed below shows.
  const std::string font = Run("fc-match -f '%{file}' IPAPGothic");
  test_support::TempDir scratch;
  const fs::path game_dir = scratch.path() / "game";
  // The game runs from a copy, so what it writes beside itself does not touch the folder given.
  test_support::CopyGame(options.game_dir, game_dir);
  const std::vector<std::string> game{(game_dir / "moss_reef").string()};
  const std::vector<std::string> bare{options.bare.string(), font};

  // Without MIT-SHM every image crosses the socket, as over a remote connection.
  X11Session x("1024x768x24", {"-extension", "MIT-SHM"});
  XRequestTap tap(x.DisplayName());
  // Programs are pointed at the tap's display and not at the session's own, or their requests
  // would pass uncounted.
  const std::vector<std::string> no_sound{"DISPLAY=" + tap.DisplayName(), "SDL_AUDIODRIVER",
                                          "PULSE_SERVER=unix:/nonexistent"};
  std::printf("game %s, bare window %s with %s\n", options.game_dir.c_str(), options.bare.c_str(),
              font.c_str());

  auto report = [&](const std::vector<std::string>& environment, const char* what) {
    const StartUp s = PairedStartUps(x, tap, bare, game, environment, options.pairs);
    std::printf("start-up, exec to first paint, %s, median of %d pairs:\n", what, options.pairs);
    std::printf("  bare %.1f ms, game %.1f ms, ratio %.2f x\n", s.bare_ms, s.game_ms, s.ratio);
    std::printf("  RSS %.1f s after the first paint: bare %.0f KiB, game %.0f KiB, ratio %.2f x\n",
                kSettleMs / 1000.0, s.bare_rss_kib, s.game_rss_kib,
                s.game_rss_kib / s.bare_rss_kib);
    std::printf("  frames the game sent by then: %.0f\n", s.game_frames);
    std::fflush(stdout);
  };
  report(no_sound, "no sound device");
  for (Screen screen : {Screen::Start, Screen::AfterStart})
    Idle(x, tap, game, no_sound, -1, "no sound device", screen, options.idle_s);

  // The results without a sound server are already printed by now, so a missing PulseAudio still
  // ends in success.
  if (!OnPath("pulseaudio")) {
    std::printf("no pulseaudio on PATH: the runs with a sound server are left out\n");
    return 0;
  }
  test_support::TempDir pulse_dir;
  // Declared after the session and its folder, so it is stopped while both still exist.
  SoundServer server(x, pulse_dir.path());
  const std::vector<std::string> with_server{"DISPLAY=" + tap.DisplayName(), "SDL_AUDIODRIVER",
                                             server.ClientSetting()};
  report(with_server, "PulseAudio server");
  for (Screen screen : {Screen::Start, Screen::AfterStart})
    Idle(x, tap, game, with_server, server.pid(), "PulseAudio server (null sink)", screen,
         options.idle_s);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Failures further down arrive as exceptions, from a bad option to a program that never paints,
  // and end in one line on stderr and status 1. Unwinding also runs the destructors that clear up
  // the session and folders.
  try {
    return Probe(Parse(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "desktop_probe: %s\n", e.what());
    return 1;
  }
}
