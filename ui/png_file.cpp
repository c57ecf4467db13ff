/*
 * Writes a bitmap as an uncompressed PNG. The pixels become rows of RGB bytes, ZlibStored wraps
 * these in stored blocks, and AppendChunk adds length and checksum around each part. The whole
 * file is built in memory before the output is opened.
 */
#include "ui/png_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ui {
namespace {

std::uint32_t Crc32(std::string_view bytes) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < t.size(); ++i) {
      std::uint32_t c = i;
      for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (c & 1 ? 0xEDB88320u : 0);
      t[i] = c;
    }
    return t;
  }();
  // PNG's checksum starts with all bits set and is inverted at the end.
  std::uint32_t crc = ~0u;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFFu] ^ (crc >> 8);
  return ~crc;
}

void AppendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// Type and data go under the checksum, the length does not.
void AppendChunk(std::string& png, std::string_view type, std::string_view data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t checked_from = png.size();
  png.append(type).append(data);
  AppendBigEndian(png, Crc32(std::string_view(png).substr(checked_from)));
}

std::string ZlibStored(std::string_view raw) {
  // A stored block gives its length in 16 bits, so 70000 bytes become a block of 65535 and a final
  // one of 4465.
  constexpr std::size_t kLargestBlock = 0xFFFF;
  std::string z = "\x78\x01";  // deflate with a 32 KiB window, no dictionary
  std::uint32_t sum_a = 1, sum_b = 0;
  std::size_t at = 0;
  // Runs at least once, so empty input still gets its final block.
  do {
    const std::size_t length = std::min(kLargestBlock, raw.size() - at);
    z.push_back(at + length == raw.size() ? 1 : 0);  // final block?
    // The length is followed by its complement, both low byte first.
    for (std::size_t field : {length, ~length}) {
      z.push_back(static_cast<char>(field & 0xFF));
      z.push_back(static_cast<char>((field >> 8) & 0xFF));
    }
    for (unsigned char b : raw.substr(at, length)) {
      sum_a = (sum_a + b) % 65521;
      sum_b = (sum_b + sum_a) % 65521;
    }
    z.append(raw.substr(at, length));
    at += length;
  } while (at < raw.size());
  // Adler-32 of the raw bytes, high byte first unlike the lengths above.
  AppendBigEndian(z, sum_b << 16 | sum_a);
  return z;
}

}  // namespace

void WritePngFile(const ui::Bitmap& picture, const std::filesystem::path& path) {
  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(picture.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(picture.height));
  header.append({8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, filters, no interlace

  std::string rows;
  // The cast comes before the multiplication, so the size is not computed in int.
  rows.reserve((static_cast<std::size_t>(picture.width) * 3 + 1) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    rows.push_back(0);  // this row unfiltered
    for (int x = 0; x < picture.width; ++x) {
      const ui::Pixel p = picture.at(x, y);
      // Pixel 0x112233 is written as 11 22 33, red first.
      for (int shift : {16, 8, 0}) rows.push_back(static_cast<char>((p >> shift) & 0xFF));
    }
  }

  // The signature holds no zero byte, so building the string from a literal keeps all eight bytes.
  std::string png = "\x89PNG\r\n\x1A\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", ZlibStored(rows));
  AppendChunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  // A failed open also ends here, as the stream stays in its failed state.
  if (!out.flush()) throw std::runtime_error("Cannot write " + path.string());
}

}  // namespace ui
