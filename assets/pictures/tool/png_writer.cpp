/*
 * Encodes a bitmap as a PNG in memory, then saves it. Pixels become rows of RGB bytes, their alpha
 * dropped, which ZlibStored wraps uncompressed in a zlib stream and Chunk frames for the file. Two
 * checksums apply: Adler-32 covers the raw rows inside the stream, CRC-32 each finished chunk
 * around it.
 */
#include "assets/pictures/tool/png_writer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "assets/pictures/tool/byte_sink.h"

namespace pictures {
namespace {

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
  // Built once, on the first call; each entry is the remainder of one byte, taken low bit first.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& bytes) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : bytes) {
    // 65521 is the largest prime below 65536, so both sums fit in 16 bits. A single byte 5 gives a
    // = 6 and b = 6, thus 0x00060006.
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void Chunk(ByteSink& out, std::string_view type, const std::vector<std::uint8_t>& data) {
  // The length counts the data alone, while the checksum also covers the type.
  out.U32BigEndian(static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> checked(type.size() + data.size());
  std::copy(type.begin(), type.end(), checked.begin());
  std::copy(data.begin(), data.end(), checked.begin() + static_cast<std::ptrdiff_t>(type.size()));
  out.Append(checked);
  out.U32BigEndian(Crc32(checked));
}

std::vector<std::uint8_t> ZlibStored(const std::vector<std::uint8_t>& raw) {
  constexpr std::size_t kMaxStoredBlock = 65535;
  ByteSink z;
  z.U8(0x78);  // deflate, 32 KiB window
  z.U8(0x01);  // no preset dictionary; makes the header a multiple of 31
  std::size_t at = 0;
  // Runs at least once, so empty input still gets a final block. A block's length has 16 bits, so
  // 70000 bytes split into 65535 and 4465.
  do {
    const std::size_t length = std::min(kMaxStoredBlock, raw.size() - at);
    const bool last = at + length == raw.size();
    z.U8(last ? 1 : 0);
    z.U16LittleEndian(static_cast<std::uint32_t>(length));
    // The format repeats the length with its bits inverted as a check.
    z.U16LittleEndian(static_cast<std::uint32_t>(~length & 0xFFFF));
    z.Append({raw.begin() + static_cast<std::ptrdiff_t>(at),
              raw.begin() + static_cast<std::ptrdiff_t>(at + length)});
    at += length;
  } while (at < raw.size());
  // The zlib checksum is big-endian, unlike the block lengths above.
  z.U32BigEndian(Adler32(raw));
  return z.bytes();
}

}  // namespace

void WritePngFile(const ui::Bitmap& picture, const std::filesystem::path& path) {
  ByteSink header;
  header.U32BigEndian(static_cast<std::uint32_t>(picture.width));
  header.U32BigEndian(static_cast<std::uint32_t>(picture.height));
  header.U8(8);  // bits a channel
  header.U8(2);  // RGB
  header.U8(0);  // deflate
  header.U8(0);  // adaptive filtering
  header.U8(0);  // not interlaced

  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(picture.width * 3 + 1) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < picture.width; ++x) {
      const ui::Pixel p = picture.at(x, y);
      raw.push_back((p >> 16) & 0xFF);
      raw.push_back((p >> 8) & 0xFF);
      raw.push_back(p & 0xFF);
    }
  }

  ByteSink out;
  out.Append({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  Chunk(out, "IHDR", header.bytes());
  Chunk(out, "IDAT", ZlibStored(raw));
  Chunk(out, "IEND", {});
  out.Save(path);
}

}  // namespace pictures
