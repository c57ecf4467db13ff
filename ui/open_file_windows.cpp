/*
 * Widens the mode char by char, which suits plain ASCII modes, and adds "b" only when missing.
 */
#include <string>

#include "ui/open_file.h"

namespace ui {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  std::wstring wide(mode, mode + std::char_traits<char>::length(mode));
  if (wide.find(L'b') == std::wstring::npos) wide += L'b';
  return _wfopen(path.c_str(), wide.c_str());
}

}  // namespace ui
