/*
 * Reads the whole source into memory, passes it through make and puts the result in place with a
 * rename. BuildFile prints whatever derives from std::exception to stderr and turns it into exit
 * code 1, while a wrong argument count gives 2. Since make runs first, a source it refuses leaves
 * the old output as it was.
 */
#include "build_file.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace sounds {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file passes: inserting no characters sets the fail bit on bytes, not on in.
  if (!in) throw std::runtime_error("cannot read it");
  return bytes.str();
}

void ReplaceFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::path partial = path;
  partial += ".partial";
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so a full disk shows up in the test below.
    out.close();
    if (!out) {
      std::filesystem::remove(partial, error);
      throw std::runtime_error("cannot write " + partial.string());
    }
  }
  std::filesystem::rename(partial, path, error);
  if (error) {
    // Taken now because the remove below overwrites error.
    const std::string reason = error.message();
    std::filesystem::remove(partial, error);
    throw std::runtime_error("cannot rename " + partial.string() + " to " + path.string() + ": " +
                             reason);
  }
}

}  // namespace

int BuildFile(int argc, char** argv, const std::function<std::string(const std::string&)>& make) {
  if (argc != 3) {
    std::cerr << "usage: " << argv[0] << " SOURCE OUTPUT\n";
    return 2;
  }
  try {
    ReplaceFile(argv[2], make(ReadFile(argv[1])));
  } catch (const std::exception& error) {
    std::cerr << argv[1] << ": " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace sounds
