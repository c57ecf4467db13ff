#include <csignal>

#include "ui/sdl/session_end.h"

namespace ui {
namespace {

volatile std::sig_atomic_t g_hung_up = 0;

void OnHangup(int) { g_hung_up = 1; }

struct sigaction g_previous {};
bool g_installed = false;

}  // namespace

// A hang-up asks the game to close, as SDL makes of SIGINT and SIGTERM. Like SDL, it leaves alone
// a signal someone else handles or ignores (nohup).
SessionEnd::SessionEnd() {
  struct sigaction current {};
  if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction ours {};
  ours.sa_handler = OnHangup;
  sigemptyset(&ours.sa_mask);
  g_installed = sigaction(SIGHUP, &ours, &g_previous) == 0;
}

SessionEnd::~SessionEnd() {
  if (g_installed) sigaction(SIGHUP, &g_previous, nullptr);
  g_installed = false;
}

// The signal reaches the process whatever its windows, and the loop sees to it at its next poll.
void SessionEnd::Watch(SDL_Window*, std::function<void()>) {}

bool SessionEnd::Pending() const { return g_hung_up != 0; }

bool SessionEnd::Take() {
  if (!g_hung_up) return false;
  g_hung_up = 0;
  return true;
}

}  // namespace ui
