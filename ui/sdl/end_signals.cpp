#include "ui/sdl/end_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>

namespace ui {

namespace {

constexpr char kSignalled = 's';
constexpr char kStop = 'q';

volatile std::sig_atomic_t g_told_to_end = 0;
volatile std::sig_atomic_t g_wake_fd = -1;

void OnEndSignal(int) {
  const int saved_errno = errno;
  g_told_to_end = 1;
  // A full pipe already holds a wake-up.
  if (g_wake_fd >= 0) (void)!write(g_wake_fd, &kSignalled, 1);
  errno = saved_errno;
}

}  // namespace

EndSignals::EndSignals() {
  if (pipe2(pipe_, O_CLOEXEC) != 0) pipe_[0] = pipe_[1] = -1;
  if (pipe_[1] >= 0) fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
  g_wake_fd = pipe_[1];
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction ours {};
    ours.sa_handler = OnEndSignal;
    sigemptyset(&ours.sa_mask);
    Installed& slot = installed_[count_];
    if (sigaction(signal, &ours, &slot.previous) != 0) continue;
    slot.signal = signal;
    ++count_;
  }
  // SDL would put its own handlers over ours.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

EndSignals::~EndSignals() {
  for (int i = 0; i < count_; ++i)
    sigaction(installed_[i].signal, &installed_[i].previous, nullptr);
  g_wake_fd = -1;
  for (int fd : pipe_)
    if (fd >= 0) close(fd);
}

bool EndSignals::Take() {
  if (!g_told_to_end) return false;
  g_told_to_end = 0;
  return true;
}

EndSignals::SdlWake::SdlWake(EndSignals& signals) : signals_(signals) {
  if (signals_.pipe_[0] < 0) return;
  const Uint32 wake_type = SDL_RegisterEvents(1);
  thread_ = std::thread([read_fd = signals_.pipe_[0], wake_type] {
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

EndSignals::SdlWake::~SdlWake() {
  if (!thread_.joinable()) return;
  // Until it goes in: a pipe full of wake-ups is being emptied.
  while (write(signals_.pipe_[1], &kStop, 1) != 1) {
  }
  thread_.join();
}

}  // namespace ui
