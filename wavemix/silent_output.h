#pragma once

#include "wavemix/wave_mix.h"

namespace wavemix {

// The output of a mixer that was given none: it reads only each file's RIFF header, so that opening
// a wave fails as it would with a device, and it plays nothing.
class SilentOutput : public AudioOutput {
 public:
  std::shared_ptr<const Wave> Decode(const std::filesystem::path& path) override;
  void Enqueue(int channel, std::shared_ptr<const Wave> wave) override;
};

}  // namespace wavemix
