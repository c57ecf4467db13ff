#pragma once

#include <cstdint>
#include <span>

namespace wavemix {

// An audio device that plays samples in the output's format as they are queued, and that can be
// opened and closed at will.
class SoundDevice {
 public:
  virtual ~SoundDevice() = default;
  // Opens it playing; false when there is no device to open.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // Appends behind what it still plays. Throws Error.
  virtual void Queue(std::span<const std::uint8_t> samples) = 0;
  // Bytes not yet handed to the hardware; the last of them may still be playing when this is 0.
  virtual std::uint32_t QueuedBytes() = 0;
  virtual std::int64_t NowMs() = 0;
};

}  // namespace wavemix
