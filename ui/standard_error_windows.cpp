#include <cstdio>
#include <filesystem>

#include "ui/player_folders.h"
#include "ui/standard_error.h"

namespace ui {

void KeepStandardError() {
  const std::filesystem::path folder = PlayerStateFolder();
  std::error_code error;
  if (folder.empty()) return;
  std::filesystem::create_directories(folder, error);
  if (error) return;
  if (_wfreopen((folder / L"moss_reef.log").c_str(), L"ab", stderr))
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace ui
