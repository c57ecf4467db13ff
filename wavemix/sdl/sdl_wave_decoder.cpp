#include "wavemix/sdl/sdl_wave_decoder.h"

#include <algorithm>
#include <string>

#include "wavemix/wave_duration.h"

namespace wavemix {
namespace {

struct FreeLoadedWave {
  void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};

[[noreturn]] void Fail(const char* what, const std::filesystem::path& path) {
  throw Error(std::string(what) + " " + path.string() + ": " + SDL_GetError());
}

// SDL takes UTF-8 names on every platform.
std::string Utf8Name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

SDL_AudioSpec PreferredAudioFormat() {
  SDL_AudioSpec format{};
  format.freq = 44100;
  format.format = AUDIO_S16SYS;
  format.channels = 2;
  // A short buffer: a sound starts sooner, and a close waits two buffers for the last one.
  format.samples = 512;
  return format;
}

std::shared_ptr<const Wave> DecodeWithSdl(const std::filesystem::path& path,
                                          const SDL_AudioSpec& target) {
  SDL_AudioSpec source{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(Utf8Name(path).c_str(), &source, &samples, &length) == nullptr) {
    Fail("cannot load wave", path);
  }
  const std::unique_ptr<Uint8, FreeLoadedWave> loaded(samples);
  // One conversion of the whole wave: SDL 2.26 keeps back the resampler's tail of an
  // SDL_AudioStream fed in one piece even when flushed, which cuts off the end of the sound.
  SDL_AudioCVT conversion{};
  if (SDL_BuildAudioCVT(&conversion, source.format, source.channels, source.freq, target.format,
                        target.channels, target.freq) < 0) {
    Fail("cannot convert wave", path);
  }
  auto wave = std::make_shared<Wave>();
  wave->source = path;
  wave->data.resize(std::size_t{length} * static_cast<std::size_t>(conversion.len_mult));
  std::copy_n(samples, length, wave->data.begin());
  conversion.buf = wave->data.data();
  conversion.len = static_cast<int>(length);
  if (conversion.needed != 0 && SDL_ConvertAudio(&conversion) != 0) {
    Fail("cannot convert wave", path);
  }
  wave->data.resize(conversion.needed != 0 ? static_cast<std::size_t>(conversion.len_cvt) : length);
  // Measured before resampling, which may round the frame count.
  const std::uint64_t bytes_per_second =
      std::uint64_t{SDL_AUDIO_BITSIZE(source.format) / 8u} * source.channels * source.freq;
  wave->duration_ms = WaveDurationMs(length, bytes_per_second);
  return wave;
}

}  // namespace wavemix
