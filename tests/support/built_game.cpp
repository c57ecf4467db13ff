/*
 * Copies the executable, which must exist, and whichever data folders are there; a target already
 * holding the executable makes the copy throw.
 */
#include "tests/support/built_game.h"

namespace test_support {

void CopyGame(const std::filesystem::path& from, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  fs::create_directories(to);
  fs::copy_file(from / "moss_reef", to / "moss_reef");
  for (const char* folder : {"cg", "dat", "locale"})
    if (fs::exists(from / folder))
      fs::copy(from / folder, to / folder, fs::copy_options::recursive);
}

}  // namespace test_support
