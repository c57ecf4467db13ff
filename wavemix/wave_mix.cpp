/*
 * Keeps decoded waves under numeric handles and passes them to the output by channel. Play needs
 * both an earlier OpenWave and an Activate that covered the channel.
 */
#include "wavemix/wave_mix.h"

#include <limits>
#include <string>

#include "wavemix/silent_output.h"

namespace wavemix {

// Without an output the mixer still reads each file, so that a broken sound fails alike everywhere.
TWaveMix::TWaveMix(std::unique_ptr<AudioOutput> output)
    : output_(output ? std::move(output) : std::make_unique<SilentOutput>()) {}

// Replaces the whole open set, so later changes to Channels have no effect until the next call.
void TWaveMix::Activate() { open_channels_ = Channels; }

WaveHandle TWaveMix::OpenWave(const std::filesystem::path& path) {
  auto wave = output_->Decode(path);
  const WaveHandle handle = next_handle_++;
  waves_.emplace(handle, std::move(wave));
  return handle;
}

void TWaveMix::Play(int channel, WaveHandle wave) {
  // The range test must come first, since shifting by a negative or too large count is undefined.
  // With mask 3, channel 1 passes and channel 2 gives 0.
  const bool open = channel >= 0 && channel < std::numeric_limits<unsigned>::digits &&
                    (open_channels_ >> channel & 1u) != 0;
  if (!open) throw Error("wave channel " + std::to_string(channel) + " is not open");
  const auto found = waves_.find(wave);
  if (found == waves_.end()) throw Error("no wave with handle " + std::to_string(wave));
  output_->Enqueue(channel, found->second);
}

void TWaveMix::FreeWave(WaveHandle wave) {
  if (waves_.erase(wave) == 0) throw Error("no wave with handle " + std::to_string(wave));
}

}  // namespace wavemix
