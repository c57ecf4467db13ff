#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "ui/player_folders.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "moss_reef";

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
  return {};
}

// The XDG rules: a variable unset, empty or relative is to be ignored.
fs::path XdgFolder(const char* variable, const char* under_home) {
  if (const char* set = std::getenv(variable); set && fs::path(set).is_absolute())
    return fs::path(set) / kGameFolder;
  const fs::path home = HomeFolder();
  return home.empty() ? fs::path() : home / under_home / kGameFolder;
}

}  // namespace

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path PlayerDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

fs::path PlayerConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

fs::path PlayerStateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

}  // namespace ui
