#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tools {

// A display that passes every connection on to a real X server and reads the requests clients
// send it: how many bytes, how many images, and when the first image after a window was mapped
// arrived. Works without MIT-SHM only, so that every image travels through the socket.
class XRequestTap {
 public:
  using Clock = std::chrono::steady_clock;

  struct Counts {
    std::uint64_t bytes = 0;   // client to server, everything
    std::uint64_t images = 0;  // PutImage requests
    std::uint64_t frames = 0;  // syncs that followed at least one image: one present each
    std::optional<Clock::time_point> first_paint;  // first image after the first MapWindow
  };

  // Listens on a free display number beside the server's ":N".
  explicit XRequestTap(const std::string& server_display);
  ~XRequestTap();
  XRequestTap(const XRequestTap&) = delete;
  XRequestTap& operator=(const XRequestTap&) = delete;

  // ":M", for the DISPLAY of the programs to watch.
  const std::string& DisplayName() const { return display_name_; }

  Counts Read();
  // Counts from zero again and waits for a new first paint.
  void Reset();

  // What the tap's threads share with it; they may outlive it by a connection.
  struct Shared;

 private:
  std::string display_name_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace tools
