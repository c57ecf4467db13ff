/*
 * Writes the small pictures and waves the tests run on, and manages the folders that hold them.
 * WriteBmp and WriteWav build a complete file in memory, header first, through the little-endian
 * Put16 and Put32, then hand it to Save, which throws when the write fails.
 */
#include "tests/support/fixture_files.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

namespace {

void Put16(std::vector<char>& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::vector<char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void Save(const std::filesystem::path& path, const std::vector<char>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write fixture " + path.string());
}

}  // namespace

TempDir::TempDir() {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() / ("moss-" + std::to_string(random()));
    // create_directory returns false for a folder that already exists, so a number in use leads to
    // another try and the destructor does not remove a folder made by someone else.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("cannot make a scratch folder");
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void CopyFolderInto(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  // The iterator gives a folder before its contents, so a file's parent is there in time. The
  // target folder itself must already exist.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = to / fs::relative(entry.path(), from);
    if (entry.is_directory())
      fs::create_directories(target);
    else
      fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing);
  }
}

void WriteBmp(const std::filesystem::path& path, int width, int height,
              const std::function<ui::TColor(int x, int y)>& pixel) {
  // Bitmap rows are padded to a multiple of four bytes: width 114 needs 342, rounded up to 344.
  int row = (width * 3 + 3) / 4 * 4;
  std::vector<char> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + row * height);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, width);
  Put32(out, height);
  Put16(out, 1);
  Put16(out, 24);
  for (int i = 0; i < 6; ++i) Put32(out, i == 1 ? row * height : 0);
  // Rows go bottom up and each pixel blue first, as a bitmap of positive height is stored.
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      ui::TColor c = pixel(x, y);
      out.push_back(static_cast<char>((c >> 16) & 0xFF));
      out.push_back(static_cast<char>((c >> 8) & 0xFF));
      out.push_back(static_cast<char>(c & 0xFF));
    }
    for (int pad = width * 3; pad < row; ++pad) out.push_back(0);
  }
  Save(path, out);
}

void WriteWav(const std::filesystem::path& path, int ms) {
  constexpr int kRate = 22050;
  // Doubling after the cast keeps the byte count even, so the data holds whole 16-bit samples.
  std::uint32_t data = static_cast<std::uint32_t>(kRate / 1000.0 * ms) * 2;
  std::vector<char> out{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own first eight bytes, so the 44-byte header counts as 36.
  Put32(out, 36 + data);
  for (char c : std::string("WAVEfmt ")) out.push_back(c);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, 1);
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  for (char c : std::string("data")) out.push_back(c);
  Put32(out, data);
  out.resize(out.size() + data, 0);
  Save(path, out);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace test_support
