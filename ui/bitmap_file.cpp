/*
 * Decodes an uncompressed Windows bitmap into opaque pixels, top row first. LoadBitmapFile has
 * ReadWholeFile bring the entire file into memory, reads the header fields through a ByteReader
 * over those bytes, and allocates the picture only after size, depth, palette and pixel extent
 * have passed their checks. Failures to open or read raise FileOpenError; content that is too
 * large, cut short or of another kind raises BadPicture. The ByteReader only borrows the bytes and
 * the name, so both must outlive it.
 */
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "ui/bitmap.h"
#include "ui/errors.h"
#include "ui/open_file.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace ui {
namespace {

// Far beyond any picture of the game; it keeps a forged header from asking for gigabytes.
constexpr std::int64_t kMaxSide = 8192;
constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kUncompressed = 0;

// Every read goes through here, so a lying header can only ever raise BadPicture.
class ByteReader {
 public:
  ByteReader(const std::vector<unsigned char>& bytes, const std::string& name)
      : bytes_(bytes), name_(name) {}

  // Subtracting, rather than adding offset and count, keeps a huge offset from wrapping past the
  // check. With 100 bytes, offset 98 and count 4 fail because only 2 are left; offset 100 with
  // count 0 passes.
  void Need(std::uint64_t offset, std::uint64_t count) const {
    if (offset > bytes_.size() || count > bytes_.size() - offset) Fail(Tr("途中で切れています"));
  }
  std::uint8_t U8(std::uint64_t offset) const {
    Need(offset, 1);
    return bytes_[offset];
  }
  std::uint32_t U16(std::uint64_t offset) const {
    Need(offset, 2);
    return bytes_[offset] | bytes_[offset + 1] << 8;
  }
  std::uint32_t U32(std::uint64_t offset) const {
    Need(offset, 4);
    return static_cast<std::uint32_t>(bytes_[offset]) | bytes_[offset + 1] << 8 |
           bytes_[offset + 2] << 16 | static_cast<std::uint32_t>(bytes_[offset + 3]) << 24;
  }
  std::int32_t S32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  // Unchecked, unlike the number readers above: the caller must have passed the range to Need
  // first.
  const unsigned char* At(std::uint64_t offset) const { return bytes_.data() + offset; }

  [[noreturn]] void Fail(const std::string& why) const {
    throw BadPicture(
        // TRANSLATORS: the picture's file, then what is wrong with it.
        FormatText(Tr("画像ファイル %1$s はビットマップとして使えません（%2$s）。"), name_, why));
  }

 private:
  const std::vector<unsigned char>& bytes_;
  const std::string& name_;
};

// errno is 0 when the library did not say why.
std::string CannotOpen(const std::string& name, int error) {
  const std::string what = FormatText(Tr("画像ファイル %1$s を開けません"), name);
  // TRANSLATORS: a failure the system gave no reason for.
  return error != 0 ? ErrorMessage(what, error) : FormatText(Tr("%1$s。"), what);
}

std::vector<unsigned char> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  const std::string name = path.string();
  // The error_code overload does not throw; a path it cannot examine counts as no directory and
  // goes on to OpenFile.
  if (std::filesystem::is_directory(path, error)) throw FileOpenError(CannotOpen(name, EISDIR));
  // C's streams rather than C++'s, which would drag every locale facet of the runtime into the
  // executable and into memory.
  errno = 0;
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(OpenFile(path, "rb"), &std::fclose);
  if (!in) throw FileOpenError(CannotOpen(name, errno));
  const long size = std::fseek(in.get(), 0, SEEK_END) == 0 ? std::ftell(in.get()) : -1;
  if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxFileBytes)
    throw BadPicture(
        FormatText(Tr("画像ファイル %1$s はビットマップにしては大きすぎます。"), name));
  // An empty file gets through here with no bytes and is refused by the first U8 in
  // LoadBitmapFile.
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  if (std::fseek(in.get(), 0, SEEK_SET) != 0 ||
      std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size())
    throw FileOpenError(FormatText(Tr("画像ファイル %1$s を読めません。"), name));
  return bytes;
}

Pixel FromBgr(const unsigned char* bgr) {
  // Blue comes first in the file; the fourth byte of palette entries and 32-bit pixels is ignored,
  // and alpha is set opaque.
  return 0xFF000000u | static_cast<Pixel>(bgr[2]) << 16 | static_cast<Pixel>(bgr[1]) << 8 | bgr[0];
}

std::vector<Pixel> ReadPalette(const ByteReader& in, std::uint64_t offset, std::uint32_t used) {
  // Zero stands for the full 256 entries of an 8-bit picture.
  const std::uint32_t count = used == 0 ? 256 : used;
  if (count > 256) in.Fail(Tr("パレットが 256 色を超えています"));
  in.Need(offset, std::uint64_t{count} * 4);
  std::vector<Pixel> palette(count);
  for (std::uint32_t i = 0; i < count; ++i) palette[i] = FromBgr(in.At(offset + i * 4));
  return palette;
}

}  // namespace

Bitmap LoadBitmapFile(const std::filesystem::path& path) {
  const std::vector<unsigned char> bytes = ReadWholeFile(path);
  const std::string name = path.string();
  const ByteReader in(bytes, name);

  if (in.U8(0) != 'B' || in.U8(1) != 'M') in.Fail(Tr("BM で始まっていません"));
  const std::uint32_t pixel_offset = in.U32(10);
  const std::uint32_t header_bytes = in.U32(kFileHeaderBytes);
  if (header_bytes < kInfoHeaderBytes) in.Fail(Tr("ヘッダが古いか知らない形式です"));
  const std::int64_t width = in.S32(kFileHeaderBytes + 4);
  const std::int64_t signed_height = in.S32(kFileHeaderBytes + 8);
  const std::uint32_t planes = in.U16(kFileHeaderBytes + 12);
  const std::uint32_t bits = in.U16(kFileHeaderBytes + 14);
  const std::uint32_t compression = in.U32(kFileHeaderBytes + 16);
  const std::uint32_t colours_used = in.U32(kFileHeaderBytes + 32);

  const bool top_down = signed_height < 0;
  // Negated in 64 bits, so even the smallest 32-bit height, -2147483648, turns positive without
  // overflow and then fails the kMaxSide check.
  const std::int64_t height = top_down ? -signed_height : signed_height;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    in.Fail(FormatText(Tr("大きさ %1$d × %2$d が範囲の外です"), width, signed_height));
  }
  if (planes != 1) in.Fail(FormatText(Tr("プレーンが %1$d 枚あります"), planes));
  if (compression != kUncompressed) in.Fail(Tr("圧縮されています"));
  if (bits != 8 && bits != 24 && bits != 32) {
    in.Fail(FormatText(Tr("1 画素が %1$d ビットです"), bits));
  }

  std::vector<Pixel> palette;
  if (bits == 8)
    palette = ReadPalette(in, kFileHeaderBytes + std::uint64_t{header_bytes}, colours_used);

  // Rows are padded to whole 4-byte units: 5 pixels of 24 bits make 120 bits, (120 + 31) / 32
  // gives 4 units, so 16 bytes with the last one unused.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  // One check covers all the rows, so the loop below can use At without its own.
  in.Need(pixel_offset, stride * static_cast<std::uint64_t>(height));

  Bitmap picture(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < picture.height; ++y) {
    // Bottom-up files store the last row first: with height 3, y 0 reads file row 2.
    const int file_row = top_down ? y : picture.height - 1 - y;
    const unsigned char* row = in.At(pixel_offset + stride * static_cast<std::uint64_t>(file_row));
    for (int x = 0; x < picture.width; ++x) {
      if (bits == 8) {
        // The palette may hold fewer than 256 colours, so an index byte can lie beyond it.
        if (row[x] >= palette.size()) in.Fail(Tr("パレットにない色の画素があります"));
        picture.at(x, y) = palette[row[x]];
      } else {
        picture.at(x, y) = FromBgr(row + static_cast<std::size_t>(x) * (bits / 8));
      }
    }
  }
  return picture;
}

}  // namespace ui
