#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ui/color.h"

namespace test_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// An uncompressed 24-bit bitmap whose pixel (x, y) has the colour pixel(x, y).
void WriteBmp(const std::filesystem::path& path, int width, int height,
              const std::function<ui::TColor(int x, int y)>& pixel);
// A silent 16-bit mono wave of the given length.
void WriteWav(const std::filesystem::path& path, int ms);
// Copies a folder's files and folders into another, which may hold some of them already.
// (std::filesystem::copy refuses an existing folder on Windows.)
void CopyFolderInto(const std::filesystem::path& from, const std::filesystem::path& to);
// The whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace test_support
