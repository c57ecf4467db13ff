#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "ui/sdl/session_end.h"

namespace ui {

// The end signals give the game its time to save.
bool SessionEndsWithoutWarning() { return false; }

namespace {

constexpr char kSignalled = 's';
constexpr char kStop = 'q';

volatile std::sig_atomic_t g_told_to_end = 0;
volatile std::sig_atomic_t g_wake_fd = -1;

struct Installed {
  int signal;
  struct sigaction previous;
};
Installed g_installed[3]{};
int g_installed_count = 0;
int g_pipe[2] = {-1, -1};

void OnEndSignal(int) {
  const int saved_errno = errno;
  g_told_to_end = 1;
  // A full pipe already holds a wake-up.
  if (g_wake_fd >= 0) (void)!write(g_wake_fd, &kSignalled, 1);
  errno = saved_errno;
}

}  // namespace

// Like SDL, it leaves alone a signal someone else handles or ignores (nohup). SDL's own handlers
// end its wait only when the signal lands on the waiting thread; these wake it from whichever
// thread takes the signal.
SessionEnd::SessionEnd() {
  if (pipe2(g_pipe, O_CLOEXEC) != 0) g_pipe[0] = g_pipe[1] = -1;
  if (g_pipe[1] >= 0) fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
  g_wake_fd = g_pipe[1];
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction ours {};
    ours.sa_handler = OnEndSignal;
    sigemptyset(&ours.sa_mask);
    Installed& slot = g_installed[g_installed_count];
    if (sigaction(signal, &ours, &slot.previous) != 0) continue;
    slot.signal = signal;
    ++g_installed_count;
  }
  // SDL would put its own handlers over ours.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

SessionEnd::~SessionEnd() {
  for (int i = 0; i < g_installed_count; ++i)
    sigaction(g_installed[i].signal, &g_installed[i].previous, nullptr);
  g_installed_count = 0;
  g_wake_fd = -1;
  for (int& fd : g_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

// The signal reaches the process whatever its windows.
void SessionEnd::Watch(SDL_Window*, std::function<void()>) {}

bool SessionEnd::Pending() const { return g_told_to_end != 0; }

bool SessionEnd::Take() {
  if (!g_told_to_end) return false;
  g_told_to_end = 0;
  return true;
}

SessionEnd::SdlWake::SdlWake() {
  if (g_pipe[0] < 0) return;
  const Uint32 wake_type = SDL_RegisterEvents(1);
  thread_ = std::thread([read_fd = g_pipe[0], wake_type] {
    pthread_setname_np(pthread_self(), "end signals");
    // Asleep until a signal comes; SDL wakes its wait for any event queued from another thread.
    for (char byte = 0;;) {
      const ssize_t got = read(read_fd, &byte, 1);
      if (got < 0 && errno == EINTR) continue;
      if (got != 1 || byte == kStop) break;
      SDL_Event wake{};
      wake.type = wake_type;
      SDL_PushEvent(&wake);
    }
    SDL_TLSCleanup();
  });
}

SessionEnd::SdlWake::~SdlWake() {
  if (!thread_.joinable()) return;
  // Until it goes in: a pipe full of wake-ups is being emptied.
  while (write(g_pipe[1], &kStop, 1) != 1) {
  }
  thread_.join();
}

}  // namespace ui
