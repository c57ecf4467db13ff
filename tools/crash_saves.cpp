// Ends the real game again and again at random moments of its close: start, START, SIGTERM (which
// saves), then SIGKILL 0 to 20 ms later. Counts whether my.dat is then the old save or the new
// one, whole, and whether a temporary file of the save outlives the next start.
//
//   crash_saves [rounds [folder]]   (500 rounds of the game built beside it unless told; needs
//   Xvfb)
//
// The folder holds moss_reef with its cg/ and dat/, another build of the game, say.
#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "state/save_file.h"
#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/x11_session.h"

namespace {

namespace fs = std::filesystem;
using test_support::X11Session;

using test_support::kGameTitle;
using test_support::kStartButton;
constexpr ui::Point kNamePanel = {190, 240};
constexpr ui::TColor kNamePanelColour = 0x404000;

game::GameVars Progress() {
  game::GameVars vars;
  vars.hi_name = "先代";
  vars.score = 120;
  vars.lv = 3;
  vars.hp = 55;
  vars.travel = 4;
  vars.hi_score = 900;
  vars.stage = 1;
  vars.stock[1] = 2;
  vars.stock[105] = 7;
  return vars;
}

int TemporaryFiles(const fs::path& dat) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dat)) count += entry.path().extension() == ".tmp";
  return count;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool Within(int ms, auto done) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    Sleep(5);
  }
  return true;
}

struct Counts {
  int rounds = 0;
  int old_save = 0;
  int new_save = 0;
  int other = 0;
  int ended_before_kill = 0;
  int start_not_seen = 0;
  int kills_leaving_a_temporary = 0;
  int starts_keeping_a_temporary = 0;
  int temporary_files_at_the_end = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 500;
  const fs::path game = argc > 2 ? fs::path(argv[2]) : fs::path(MOSS_OUTPUT_DIR);
  if (!X11Session::XvfbInstalled()) {
    std::fprintf(stderr, "crash_saves: Xvfb is not installed\n");
    return 1;
  }
  test_support::TempDir dir;
  test_support::CopyGame(game, dir.path());
  const fs::path dat = dir.path() / "dat";
  game::GameVars progress = Progress();
  const std::string old_bytes = game::SaveFileText(progress);
  ++progress.travel;  // what the start adds, and all a close after START saves
  const std::string new_bytes = game::SaveFileText(progress);

  X11Session x;
  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<int> delay_ms(0, 20);
  Counts counts;
  const auto began = std::chrono::steady_clock::now();
  for (int round = 0; round <= rounds; ++round) {
    // Written behind the game's back, so that a leftover stays for the start to find.
    std::ofstream(dat / "my.dat", std::ios::binary | std::ios::trunc) << old_bytes;
    const pid_t pid = x.Start({(dir.path() / "moss_reef").string()});
    const X11Session::WindowHandle window = x.FindWindow(kGameTitle, 20000);
    x.WaitMapped(window, 20000);
    const int after_start = TemporaryFiles(dat);
    counts.starts_keeping_a_temporary += after_start > 0;
    if (round == rounds) {
      x.RequestClose(window);
      x.WaitForExit(pid, 10000);
      counts.temporary_files_at_the_end = TemporaryFiles(dat);
      break;
    }

    x.Click(window, kStartButton);
    const bool started = Within(5000, [&] {
      return ui::ToTColor(x.Capture(window).at(kNamePanel.x, kNamePanel.y)) != kNamePanelColour;
    });
    counts.start_not_seen += !started;
    kill(pid, SIGTERM);
    Sleep(delay_ms(random));
    kill(pid, SIGKILL);
    counts.ended_before_kill += x.WaitForExit(pid, 10000) == std::optional<int>(0);
    x.WaitUntilNoWindow(kGameTitle, 5000);

    const std::string now = test_support::ReadFileBytes(dat / "my.dat");
    counts.old_save += now == old_bytes;
    counts.new_save += now == new_bytes;
    counts.other += now != old_bytes && now != new_bytes;
    counts.kills_leaving_a_temporary += TemporaryFiles(dat) > after_start;
    ++counts.rounds;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

  std::printf("rounds: %d (%.0f s)\n", counts.rounds, seconds);
  std::printf("my.dat afterwards: the old save %d, the new save %d, anything else %d\n",
              counts.old_save, counts.new_save, counts.other);
  std::printf("the game had ended by itself before SIGKILL: %d; START not seen: %d\n",
              counts.ended_before_kill, counts.start_not_seen);
  std::printf("kills that left a temporary file: %d; starts after which dat/ still held one: %d\n",
              counts.kills_leaving_a_temporary, counts.starts_keeping_a_temporary);
  std::printf("temporary files in dat/ at the end: %d\n", counts.temporary_files_at_the_end);
  return counts.other == 0 && counts.starts_keeping_a_temporary == 0 ? 0 : 1;
}
