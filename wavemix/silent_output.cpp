/*
 * Stands in for a sound output by reading just enough of a RIFF file to know how long its wave
 * lasts. Decode walks the chunks, takes the byte rate from the format and the length from the
 * data, and leaves the samples unread. Enqueue then has nothing to play.
 */
#include "wavemix/silent_output.h"

#include <array>
#include <cstdio>
#include <memory>
#include <span>
#include <string_view>

#include "ui/open_file.h"
#include "wavemix/wave_duration.h"

namespace wavemix {
namespace {

// Starts from the last byte, which is the highest: 44 AC gives 0xAC44, or 44100.
std::uint32_t ReadLittleEndian(const char* bytes, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[i]);
  }
  return value;
}

[[noreturn]] void NotAWave(const std::filesystem::path& path, std::string_view why) {
  throw Error("cannot load wave " + path.string() + ": " + std::string(why));
}

}  // namespace

std::shared_ptr<const Wave> SilentOutput::Decode(const std::filesystem::path& path) {
  // C's streams, as C++'s would bring every locale facet of the runtime into the game.
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(ui::OpenFile(path, "rb"),
                                                                &std::fclose);
  if (!file) NotAWave(path, "cannot open the file");
  std::FILE* in = file.get();
  // A short read counts as failure, so a partly filled buffer is never interpreted.
  auto read = [in](std::span<char> into) {
    return std::fread(into.data(), 1, into.size(), in) == into.size();
  };
  std::array<char, 12> riff{};
  // Bytes 4 to 7 hold the RIFF size, which is not checked.
  if (!read(riff) || std::string_view(riff.data(), 4) != "RIFF" ||
      std::string_view(riff.data() + 8, 4) != "WAVE") {
    NotAWave(path, "not a RIFF WAVE file");
  }
  std::uint32_t bytes_per_second = 0;
  std::array<char, 8> chunk{};
  while (read(chunk)) {
    const std::string_view id(chunk.data(), 4);
    const std::uint32_t size = ReadLittleEndian(chunk.data() + 4, 4);
    if (id == "data") {
      // Without a byte rate no duration can be computed, so the format has to come before the
      // data. A stored rate of 0 ends here too.
      if (bytes_per_second == 0) NotAWave(path, "no usable fmt chunk before the data");
      const auto here = static_cast<std::uintmax_t>(std::ftell(in));
      // A header may claim more data than the file holds; the smaller of the two sizes counts.
      const std::uintmax_t present = std::filesystem::file_size(path) - here;
      auto wave = std::make_shared<Wave>();
      wave->source = path;
      wave->duration_ms = WaveDurationMs(std::min<std::uintmax_t>(size, present), bytes_per_second);
      return wave;
    }
    if (id == "fmt ") {
      std::array<char, 16> format{};
      // The first 16 bytes hold all the fields used here; a longer chunk has its remainder skipped
      // below.
      if (size < format.size() || !read(format)) {
        NotAWave(path, "short fmt chunk");
      }
      const std::uint32_t channels = ReadLittleEndian(format.data() + 2, 2);
      const std::uint32_t rate = ReadLittleEndian(format.data() + 4, 4);
      if (channels == 0 || rate == 0) NotAWave(path, "no channels or no sample rate");
      // Taken as stored in the file, not computed from the rate and channels.
      bytes_per_second = ReadLittleEndian(format.data() + 8, 4);
      std::fseek(in, static_cast<long>(size - format.size()), SEEK_CUR);
    } else {
      std::fseek(in, static_cast<long>(size), SEEK_CUR);
    }
    // Chunks are padded to an even length.
    if (size % 2 != 0) std::fseek(in, 1, SEEK_CUR);
  }
  // Reached when no whole chunk header is left to read.
  NotAWave(path, "no data chunk");
}

void SilentOutput::Enqueue(int /*channel*/, std::shared_ptr<const Wave> /*wave*/) {}

}  // namespace wavemix
