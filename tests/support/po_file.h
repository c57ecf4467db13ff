#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// One message of a gettext catalogue, its texts unescaped as the program sees them.
struct PoEntry {
  std::string msgid;
  std::string msgstr;
  bool fuzzy = false;
};

// The messages of a .po file, in their order, without the header and the obsolete ones.
std::vector<PoEntry> ReadPoFile(const std::filesystem::path& path);

}  // namespace test_support
