/*
 * Takes the place of a sound device: waves are decoded through SDL, but Enqueue only works out a
 * start time from the clock and the channel's last end, and logs it.
 */
#include "tests/support/recording_audio_output.h"

#include <algorithm>

#include "wavemix/sdl/sdl_wave_decoder.h"

namespace test_support {

std::ostream& operator<<(std::ostream& out, const RecordedSound& sound) {
  return out << sound.file << " on channel " << sound.channel << " at " << sound.start_ms << " ms";
}

RecordingAudioOutput::RecordingAudioOutput(std::function<std::int64_t()> now_ms)
    : now_ms_(std::move(now_ms)) {}

std::shared_ptr<const wavemix::Wave> RecordingAudioOutput::Decode(
    const std::filesystem::path& path) {
  return wavemix::DecodeWithSdl(path, wavemix::PreferredAudioFormat());
}

void RecordingAudioOutput::Enqueue(int channel, std::shared_ptr<const wavemix::Wave> wave) {
  std::int64_t& channel_end = channel_end_ms_[channel];
  // A channel not used before ends at 0. A wave queued at 50 on a channel busy until 100 starts at
  // 100.
  const std::int64_t start = std::max(now_ms_(), channel_end);
  channel_end = start + wave->duration_ms;
  sounds_.push_back({wave->source.filename().string(), channel, start});
  queued_.push_back(std::move(wave));
}

}  // namespace test_support
