#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace wavemix {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decoded sound in the output's own format.
struct Wave {
  std::filesystem::path source;
  std::vector<std::uint8_t> data;
  int duration_ms = 0;
};

// Where decoded waves go: the real audio device, or a recorder in tests.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Decodes a wave file (any format SDL reads, extension or not) into the output format.
  virtual std::shared_ptr<const Wave> Decode(const std::filesystem::path& path) = 0;
  // Appends the wave behind whatever the channel still plays; nothing is cut short.
  virtual void Enqueue(int channel, std::shared_ptr<const Wave> wave) = 0;
};

using WaveHandle = std::uint32_t;  // 0 is no wave

// The game's sound mixer: waves are opened to handles and played queued on a channel.
class TWaveMix {
 public:
  explicit TWaveMix(std::unique_ptr<AudioOutput> output);

  // Bit set of the channels that Activate opens (3 opens channels 0 and 1).
  unsigned Channels = 0;
  void Activate();

  // Throws Error when the file cannot be read or decoded.
  WaveHandle OpenWave(const std::filesystem::path& path);
  // Plays once, queued behind what the channel still plays. Throws Error for an unknown handle
  // or a channel that is not open.
  void Play(int channel, WaveHandle wave);
  // Safe while the wave is still queued or playing: the output keeps its own reference.
  void FreeWave(WaveHandle wave);

 private:
  std::unique_ptr<AudioOutput> output_;
  unsigned open_channels_ = 0;
  WaveHandle next_handle_ = 1;
  std::map<WaveHandle, std::shared_ptr<const Wave>> waves_;
};

}  // namespace wavemix
