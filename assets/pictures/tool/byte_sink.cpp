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

void ByteSink::U32BigEndian(std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) U8((v >> shift) & 0xFF);
}

void ByteSink::Append(const std::vector<std::uint8_t>& more) {
  bytes_.insert(bytes_.end(), more.begin(), more.end());
}

void ByteSink::Save(const std::filesystem::path& path) const {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes_.data()),
            static_cast<std::streamsize>(bytes_.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace pictures
