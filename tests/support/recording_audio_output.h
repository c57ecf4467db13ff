#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "wavemix/wave_mix.h"

namespace test_support {

struct RecordedSound {
  std::string file;  // the file name without its folder
  int channel = 0;
  std::int64_t start_ms = 0;  // on the clock the recorder was given
  bool operator==(const RecordedSound&) const = default;
};
std::ostream& operator<<(std::ostream& out, const RecordedSound& sound);

// Decodes real files as the device would, and instead of playing records when each queued wave
// would start: when it is queued, or when the wave before it on its channel ends.
class RecordingAudioOutput : public wavemix::AudioOutput {
 public:
  explicit RecordingAudioOutput(std::function<std::int64_t()> now_ms);

  std::shared_ptr<const wavemix::Wave> Decode(const std::filesystem::path& path) override;
  void Enqueue(int channel, std::shared_ptr<const wavemix::Wave> wave) override;

  const std::vector<RecordedSound>& Sounds() const { return sounds_; }
  // Forgets what was recorded so far, e.g. between the rows of a table.
  void Clear() { sounds_.clear(); }
  // Held as a device queue holds them, whatever the mixer has freed since.
  const std::vector<std::shared_ptr<const wavemix::Wave>>& QueuedWaves() const { return queued_; }

 private:
  std::function<std::int64_t()> now_ms_;
  std::map<int, std::int64_t> channel_end_ms_;
  std::vector<RecordedSound> sounds_;
  std::vector<std::shared_ptr<const wavemix::Wave>> queued_;
};

}  // namespace test_support
