/*
 * Asks the Windows shell for the player's folders and the module loader for the program's path.
 * Failure of either gives an empty path.
 */
#include <string>

#include "ui/player_folders.h"
#include "ui/windows_api.h"
// After windows.h, which they need.
#include <knownfolders.h>
#include <shlobj.h>

namespace ui {
namespace {

namespace fs = std::filesystem;

constexpr const wchar_t* kGameFolder = L"moss_reef";

fs::path KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR found = nullptr;
  fs::path folder;
  if (SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found) == S_OK && found && *found)
    folder = fs::path(found) / kGameFolder;
  // The buffer has to be freed whether or not the call succeeded; a null pointer is allowed.
  CoTaskMemFree(found);
  return folder;
}

}  // namespace

fs::path ProgramFolder() {
  // Long paths exceed MAX_PATH; grow until the name fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    // A name cut short returns the full buffer size, so only a smaller length means a whole name.
    // The buffer grows from 260 to 520 and on.
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return fs::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
}

fs::path PlayerDataFolder() { return KnownFolder(FOLDERID_RoamingAppData); }

fs::path PlayerConfigFolder() { return KnownFolder(FOLDERID_RoamingAppData); }

fs::path PlayerStateFolder() { return KnownFolder(FOLDERID_LocalAppData); }

}  // namespace ui
