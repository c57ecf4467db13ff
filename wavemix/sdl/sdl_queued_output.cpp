/*
 * Decodes waves to one format and queues them on a device opened on demand. One mutex keeps
 * playing and state queries apart from the releaser's work.
 */
#include "wavemix/sdl/sdl_queued_output.h"

#include "wavemix/sdl/sdl_wave_decoder.h"

namespace wavemix {

SdlQueuedOutput::SdlQueuedOutput()
    : format_(PreferredAudioFormat()),
      device_(format_),
      on_demand_(device_),
      releaser_(mutex_, on_demand_, [this] { return device_.NowMs(); }) {}

// The releaser, declared last, is destroyed first, while the mutex and device it uses still exist.
SdlQueuedOutput::~SdlQueuedOutput() = default;

std::shared_ptr<const Wave> SdlQueuedOutput::Decode(const std::filesystem::path& path) {
  return DecodeWithSdl(path, format_);
}

void SdlQueuedOutput::Enqueue(int /*channel*/, std::shared_ptr<const Wave> wave) {
  std::lock_guard lock(mutex_);
  // Comes before Replan, which plans from the end time set here.
  on_demand_.Play(*wave);
  releaser_.Replan();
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

}  // namespace wavemix
