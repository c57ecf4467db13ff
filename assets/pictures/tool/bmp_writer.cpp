/*
 * Writes a picture as an uncompressed 24-bit BMP: two headers, then the rows from the bottom up.
 * Everything is gathered in a ByteSink and saved at the end.
 */
#include "assets/pictures/tool/bmp_writer.h"

#include "assets/pictures/tool/byte_sink.h"

namespace pictures {

// Blue is the lowest byte of a pixel and goes first: 0x123456 is written as 56 34 12. Bits above
// these 24 are dropped.
void AppendBgr(ByteSink& out, ui::Pixel pixel) {
  out.U8(pixel & 0xFF);
  out.U8((pixel >> 8) & 0xFF);
  out.U8((pixel >> 16) & 0xFF);
}

void WriteBitmapFile(const ui::Bitmap& picture, const std::filesystem::path& path) {
  constexpr std::uint32_t kHeaders = 14 + 40;
  // BMP rows fill whole groups of 4 bytes: a width of 5 needs 15 bytes and gets 16, the last one a
  // zero.
  const std::uint32_t stride = (static_cast<std::uint32_t>(picture.width) * 3 + 3) / 4 * 4;
  const std::uint32_t pixel_bytes = stride * static_cast<std::uint32_t>(picture.height);

  ByteSink out;
  out.U8('B');
  out.U8('M');
  out.U32LittleEndian(kHeaders + pixel_bytes);
  out.U32LittleEndian(0);
  out.U32LittleEndian(kHeaders);
  out.U32LittleEndian(40);
  out.U32LittleEndian(static_cast<std::uint32_t>(picture.width));
  // A positive height means that the bottom row comes first, which is why the loop below starts at
  // the last row.
  out.U32LittleEndian(static_cast<std::uint32_t>(picture.height));
  out.U16LittleEndian(1);
  out.U16LittleEndian(24);
  out.U32LittleEndian(0);
  out.U32LittleEndian(pixel_bytes);
  // 2835 pixels a metre is 72 dots an inch, what paint programs expect.
  out.U32LittleEndian(2835);
  out.U32LittleEndian(2835);
  out.U32LittleEndian(0);
  out.U32LittleEndian(0);
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) AppendBgr(out, picture.at(x, y));
    for (std::uint32_t pad = static_cast<std::uint32_t>(picture.width) * 3; pad < stride; ++pad) {
      out.U8(0);
    }
  }
  out.Save(path);
}

}  // namespace pictures
