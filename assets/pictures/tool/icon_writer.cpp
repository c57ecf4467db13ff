#include "assets/pictures/tool/icon_writer.h"

#include <stdexcept>
#include <vector>

#include "assets/pictures/tool/bmp_writer.h"
#include "assets/pictures/tool/byte_sink.h"

namespace pictures {
namespace {

constexpr int kSizes[] = {16, 32, 48, 256};

// An icon's image is a bitmap without its file header, twice as tall for the mask below it.
void AppendImage(ByteSink& out, const ui::Bitmap& image) {
  const auto side = static_cast<std::uint32_t>(image.width);
  out.U32LittleEndian(40);
  out.U32LittleEndian(side);
  out.U32LittleEndian(side * 2);
  out.U16LittleEndian(1);
  out.U16LittleEndian(32);
  for (int i = 0; i < 6; ++i) out.U32LittleEndian(0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      AppendBgr(out, image.at(x, y));
      out.U8(0xFF);
    }
  }
  // The mask's rows of one bit a pixel, padded to four bytes: all clear, nothing shows through.
  for (std::uint32_t i = 0; i < (side + 31) / 32 * 4 * side; ++i) out.U8(0);
}

std::uint32_t ImageBytes(int side) {
  const auto s = static_cast<std::uint32_t>(side);
  return 40 + s * s * 4 + (s + 31) / 32 * 4 * s;
}

}  // namespace

void WriteIconFile(const ui::Bitmap& picture, const std::filesystem::path& path) {
  std::vector<int> sizes;
  for (int size : kSizes)
    if (picture.width == picture.height && size % picture.width == 0) sizes.push_back(size);
  if (sizes.empty())
    throw std::runtime_error(
        "an icon is drawn square, at a size that 16, 32, 48 or 256 is a "
        "whole number of");

  ByteSink out;
  out.U16LittleEndian(0);
  out.U16LittleEndian(1);  // an icon, not a cursor
  out.U16LittleEndian(static_cast<std::uint16_t>(sizes.size()));
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
  for (int size : sizes) {
    out.U8(size == 256 ? 0 : static_cast<std::uint8_t>(size));
    out.U8(size == 256 ? 0 : static_cast<std::uint8_t>(size));
    out.U8(0);
    out.U8(0);
    out.U16LittleEndian(1);
    out.U16LittleEndian(32);
    out.U32LittleEndian(ImageBytes(size));
    out.U32LittleEndian(offset);
    offset += ImageBytes(size);
  }
  for (int size : sizes) AppendImage(out, ui::Enlarged(picture, size / picture.width));
  out.Save(path);
}

}  // namespace pictures
