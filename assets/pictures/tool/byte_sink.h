#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace pictures {

// Builds a file's bytes in memory, numbers in the little-endian order of bitmap files.
class ByteSink {
 public:
  void U8(std::uint8_t v) { bytes_.push_back(v); }
  void U16LittleEndian(std::uint32_t v);
  void U32LittleEndian(std::uint32_t v);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  // Throws std::runtime_error when the file cannot be written.
  void Save(const std::filesystem::path& path) const;

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace pictures
