/*
 * Queues waves from the caller's thread and closes the device from a second one. mutex_ guards the
 * device, its on-demand state and stopping_; wake_ tells the second thread that one of them
 * changed.
 */
#include "wavemix/sdl/sdl_queued_output.h"

#include <chrono>

#include "wavemix/sdl/sdl_wave_decoder.h"

namespace wavemix {

SdlQueuedOutput::SdlQueuedOutput()
    : format_(PreferredAudioFormat()), device_(format_), on_demand_(device_) {}

SdlQueuedOutput::~SdlQueuedOutput() {
  {
    // Set under the lock, so the releaser cannot miss it between testing stopping_ and starting to
    // wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (releaser_.joinable()) releaser_.join();
}

std::shared_ptr<const Wave> SdlQueuedOutput::Decode(const std::filesystem::path& path) {
  return DecodeWithSdl(path, format_);
}

void SdlQueuedOutput::Enqueue(int /*channel*/, std::shared_ptr<const Wave> wave) {
  std::lock_guard lock(mutex_);
  on_demand_.Play(*wave);
  // Started with the first opened device and kept until destruction, so later waves only wake it.
  if (on_demand_.IsOpen() && !releaser_.joinable())
    releaser_ = std::thread(&SdlQueuedOutput::ReleaseWhenDone, this);
  wake_.notify_one();
}

bool SdlQueuedOutput::DeviceOpen() {
  std::lock_guard lock(mutex_);
  return on_demand_.IsOpen();
}

bool SdlQueuedOutput::Mute() {
  std::lock_guard lock(mutex_);
  return on_demand_.Mute();
}

Uint32 SdlQueuedOutput::QueuedBytes() {
  std::lock_guard lock(mutex_);
  return device_.QueuedBytes();
}

// Sleeps while the device is closed, so it costs no wake-ups when the game is idle.
void SdlQueuedOutput::ReleaseWhenDone() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const auto due = on_demand_.ReleaseDue();
    if (!due) {
      wake_.wait(lock);
      continue;
    }
    const std::int64_t wait_ms = *due - device_.NowMs();
    if (wait_ms > 0) {
      // A new wave may have moved the end meanwhile, so the due time is worked out afresh after
      // each wake-up.
      wake_.wait_for(lock, std::chrono::milliseconds(wait_ms));
      continue;
    }
    on_demand_.Release();
  }
}

}  // namespace wavemix
