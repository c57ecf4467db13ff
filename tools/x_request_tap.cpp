/*
 * Sits between X clients and an X server, passing the bytes of both directions on unchanged while
 * it counts what the clients' requests show. The constructor listens on a display number of its
 * own and starts a detached accept thread; each connection then gets one thread for requests,
 * which are parsed on the way, and one for replies, which are not. The threads share the counts
 * under one mutex and hold the shared state by shared_ptr, so it outlives the tap while a
 * connection is still open.
 */
#include "tools/x_request_tap.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tools {
namespace {

constexpr std::uint8_t kMapWindow = 8;
constexpr std::uint8_t kGetInputFocus = 43;  // what XSync sends
constexpr std::uint8_t kPutImage = 72;

std::string SocketPath(int display) { return "/tmp/.X11-unix/X" + std::to_string(display); }

sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  return address;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    // A program killed while its requests pass would end the tap, too, with SIGPIPE.
    const ssize_t written = send(fd, data, size, MSG_NOSIGNAL);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

// Only the counts need the mutex: the listener and both paths are set before the accept thread
// starts and are not written again.
struct XRequestTap::Shared {
  std::mutex mutex;
  Counts counts;
  int listener = -1;
  std::string server_path;
  std::string own_path;
};

namespace {

// Follows one client's request stream: the setup block first, then requests that each carry their
// length in 4-byte units (0 there means the 32-bit length of BIG-REQUESTS follows).
class RequestReader {
 public:
  RequestReader(std::mutex& mutex, XRequestTap::Counts& counts) : mutex_(mutex), counts_(counts) {}

  // A read may end anywhere, even inside a header, so header bytes are gathered singly across
  // calls, while bodies are skipped unread.
  void Feed(const std::uint8_t* data, std::size_t size) {
    std::lock_guard lock(mutex_);
    counts_.bytes += size;
    while (size > 0) {
      if (skip_ > 0) {
        const std::size_t n = std::min<std::size_t>(skip_, size);
        skip_ -= n, data += n, size -= n;
        continue;
      }
      header_.push_back(*data++);
      --size;
      TakeHeader();
    }
  }

 private:
  std::uint32_t Number(std::size_t at, int bytes) const {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      const int shift = little_endian_ ? 8 * i : 8 * (bytes - 1 - i);
      value |= std::uint32_t{header_[at + i]} << shift;
    }
    return value;
  }

  static std::uint64_t Padded(std::uint32_t n) { return (n + 3) / 4 * 4; }

  void TakeHeader() {
    if (!set_up_) {
      if (header_.size() < 12) return;
      little_endian_ = header_[0] == 'l';
      // Bytes 6 and 8 hold the lengths of the authorization name and data, each padded to 4:
      // lengths 18 and 16 skip 20 + 16 = 36 bytes.
      skip_ = Padded(Number(6, 2)) + Padded(Number(8, 2));
      set_up_ = true;
    } else {
      if (header_.size() < 4) return;
      std::uint64_t length = Number(2, 2) * 4ull;
      if (length == 0) {
        if (header_.size() < 8) return;
        length = Number(4, 4) * 4ull;
      }
      Count(header_[0]);
      // The length includes the header: 6 units are 24 bytes, of which 4 are already held, so 20
      // are skipped. A length below the header's would wrap around if subtracted.
      skip_ = length > header_.size() ? length - header_.size() : 0;
    }
    header_.clear();
  }

  void Count(std::uint8_t opcode) {
    if (opcode == kMapWindow) mapped_ = true;
    if (opcode == kPutImage) {
      ++counts_.images;
      image_since_sync_ = true;
      if (mapped_ && !counts_.first_paint) counts_.first_paint = XRequestTap::Clock::now();
    }
    // A frame is one or more images followed by a sync: three images and two syncs count as one
    // frame.
    if (opcode == kGetInputFocus && image_since_sync_) {
      ++counts_.frames;
      image_since_sync_ = false;
    }
  }

  std::mutex& mutex_;
  XRequestTap::Counts& counts_;
  std::vector<std::uint8_t> header_;
  std::uint64_t skip_ = 0;
  bool set_up_ = false;
  bool little_endian_ = true;
  bool mapped_ = false;
  bool image_since_sync_ = false;
};

void Relay(int from, int to, RequestReader* reader) {
  std::array<std::uint8_t, 65536> buffer;
  for (;;) {
    const ssize_t got = read(from, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    // Counting comes before sending, so a request is in the counts before the server can answer
    // it.
    if (reader) reader->Feed(buffer.data(), static_cast<std::size_t>(got));
    if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got))) break;
  }
  // Only this direction is shut, so replies still under way can pass after the client has finished
  // sending.
  shutdown(to, SHUT_WR);
  shutdown(from, SHUT_RD);
}

void Serve(std::shared_ptr<XRequestTap::Shared> shared, int client) {
  const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un address = Address(shared->server_path);
  if (server < 0 || connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address)) {
    if (server >= 0) close(server);
    close(client);
    return;
  }
  RequestReader reader(shared->mutex, shared->counts);
  std::thread replies(Relay, server, client, nullptr);
  Relay(client, server, &reader);
  // Closing before the join would free descriptor numbers that the reply thread still uses.
  replies.join();
  close(server);
  close(client);
}

void Accept(std::shared_ptr<XRequestTap::Shared> shared) {
  for (;;) {
    const int client = accept4(shared->listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0 && errno == EINTR) continue;
    if (client < 0) return;
    std::thread(Serve, shared, client).detach();
  }
}

}  // namespace

XRequestTap::XRequestTap(const std::string& server_display) : shared_(std::make_shared<Shared>()) {
  const int server_number = std::stoi(server_display.substr(1));
  shared_->server_path = SocketPath(server_number);
  // For server :5 this tries 105 to 204, passing over numbers with a socket or lock file.
  for (int number = server_number + 100; number < server_number + 200; ++number) {
    const std::string path = SocketPath(number);
    if (std::filesystem::exists(path) ||
        std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
      continue;
    shared_->listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un address = Address(path);
    if (bind(shared_->listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        listen(shared_->listener, 16) == 0) {
      shared_->own_path = path;
      display_name_ = ":" + std::to_string(number);
      break;
    }
    close(shared_->listener);
    shared_->listener = -1;
  }
  if (shared_->listener < 0) throw std::runtime_error("no free display for the request tap");
  std::thread(Accept, shared_).detach();
}

XRequestTap::~XRequestTap() {
  // Shutting the listener down makes a waiting accept4 fail, which ends the accept thread.
  shutdown(shared_->listener, SHUT_RDWR);
  close(shared_->listener);
  std::filesystem::remove(shared_->own_path);
}

XRequestTap::Counts XRequestTap::Read() {
  std::lock_guard lock(shared_->mutex);
  return shared_->counts;
}

// Readers keep their own state, so a sync after a reset can count a frame whose images came before
// it.
void XRequestTap::Reset() {
  std::lock_guard lock(shared_->mutex);
  shared_->counts = {};
}

}  // namespace tools
