/*
 * Appends "e" to the mode, so "rb" reaches fopen as "rbe".
 */
#include <string>

#include "ui/open_file.h"

namespace ui {

std::FILE* OpenFile(const std::filesystem::path& path, const char* mode) {
  return std::fopen(path.c_str(), (std::string(mode) + "e").c_str());
}

}  // namespace ui
