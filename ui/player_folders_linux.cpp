/*
 * Builds the player's data, configuration and state folders from environment variables, falling
 * back to the home folder, and reads the program's folder from /proc. Paths are only composed,
 * nothing is created.
 */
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

// The XDG base directory rules: a variable that is unset, empty or relative is ignored.
fs::path GameFolderOf(const char* variable, const char* default_under_home) {
  // An empty value makes a path that is not absolute, so one test covers both cases.
  if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute())
    return fs::path(value) / kGameFolder;
  const fs::path home = HomeFolder();
  // Joining onto an empty home would give a path relative to the working directory.
  return home.empty() ? fs::path() : home / default_under_home / kGameFolder;
}

}  // namespace

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path PlayerDataFolder() { return GameFolderOf("XDG_DATA_HOME", ".local/share"); }
fs::path PlayerConfigFolder() { return GameFolderOf("XDG_CONFIG_HOME", ".config"); }
fs::path PlayerStateFolder() { return GameFolderOf("XDG_STATE_HOME", ".local/state"); }

}  // namespace ui
