/*
 * Splits numbers into bytes, low byte first, building each wider write from the narrower one, and
 * saves the buffer in one write.
 */
#include "assets/pictures/tool/byte_sink.h"

#include <fstream>
#include <stdexcept>

namespace pictures {

void ByteSink::U16LittleEndian(std::uint32_t v) {
  U8(v & 0xFF);
  U8((v >> 8) & 0xFF);
}

void ByteSink::U32LittleEndian(std::uint32_t v) {
  U16LittleEndian(v & 0xFFFF);
  U16LittleEndian(v >> 16);
}

void ByteSink::Save(const std::filesystem::path& path) const {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()),
            static_cast<std::streamsize>(bytes_.size()));
  // Closing flushes buffered bytes, so a late write failure is caught by the test below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace pictures
