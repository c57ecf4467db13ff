#include "assets/pictures/tool/icon_writer.h"

#include <stdexcept>

#include "assets/pictures/tool/bmp_writer.h"
#include "assets/pictures/tool/byte_sink.h"

namespace pictures {

void WriteIconFile(const ui::Bitmap& picture, const std::filesystem::path& path) {
  if (picture.width > 256 || picture.height > 256)
    throw std::runtime_error("an icon is at most 256 pixels a side");
  const auto width = static_cast<std::uint32_t>(picture.width);
  const auto height = static_cast<std::uint32_t>(picture.height);
  // The mask's rows of one bit a pixel are padded to four bytes; all clear, as nothing shows
  // through.
  const std::uint32_t mask_stride = (width + 31) / 32 * 4;
  const std::uint32_t image_bytes = 40 + width * height * 4 + mask_stride * height;
  constexpr std::uint32_t kDirectoryBytes = 6 + 16;

  ByteSink out;
  out.U16LittleEndian(0);
  out.U16LittleEndian(1);  // an icon, not a cursor
  out.U16LittleEndian(1);
  out.U8(width == 256 ? 0 : static_cast<std::uint8_t>(width));
  out.U8(height == 256 ? 0 : static_cast<std::uint8_t>(height));
  out.U8(0);
  out.U8(0);
  out.U16LittleEndian(1);
  out.U16LittleEndian(32);
  out.U32LittleEndian(image_bytes);
  out.U32LittleEndian(kDirectoryBytes);
  // The image as a bitmap without its file header, twice as tall for the mask below it.
  out.U32LittleEndian(40);
  out.U32LittleEndian(width);
  out.U32LittleEndian(height * 2);
  out.U16LittleEndian(1);
  out.U16LittleEndian(32);
  for (int i = 0; i < 6; ++i) out.U32LittleEndian(0);
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      AppendBgr(out, picture.at(x, y));
      out.U8(0xFF);
    }
  }
  for (std::uint32_t i = 0; i < mask_stride * height; ++i) out.U8(0);
  out.Save(path);
}

}  // namespace pictures
