/*
 * Builds the 44-byte header and then the samples in one string, low byte first. The sizes stand
 * before the data, so they are worked out from the sample count up front.
 */
#include "wav_file.h"

namespace sounds {
namespace {

void PutLittleEndian(std::string& bytes, std::uint32_t value, int size) {
  // 22050 is 0x5622 and goes out in four bytes as 22 56 00 00.
  for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string EncodeWav(int sample_rate, std::span<const std::int16_t> samples) {
  constexpr std::uint32_t kBytesPerSample = 2;
  const auto data_size = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::string bytes = "RIFF";
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
  // header, then the samples.
  PutLittleEndian(bytes, 36 + data_size, 4);
  bytes += "WAVEfmt ";
  PutLittleEndian(bytes, 16, 4);  // the size of a plain PCM format chunk
  PutLittleEndian(bytes, 1, 2);   // PCM
  PutLittleEndian(bytes, 1, 2);   // mono
  PutLittleEndian(bytes, static_cast<std::uint32_t>(sample_rate), 4);
  PutLittleEndian(bytes, static_cast<std::uint32_t>(sample_rate) * kBytesPerSample, 4);
  PutLittleEndian(bytes, kBytesPerSample, 2);
  PutLittleEndian(bytes, 16, 2);
  bytes += "data";
  PutLittleEndian(bytes, data_size, 4);
  for (std::int16_t sample : samples) PutLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
  return bytes;
}

}  // namespace sounds
