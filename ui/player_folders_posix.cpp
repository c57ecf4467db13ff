/*
 * Finds the player's configuration folder from XDG_CONFIG_HOME when absolute, else under HOME,
 * else under the passwd entry's home.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "ui/player_folders.h"

namespace ui {

namespace fs = std::filesystem;

std::filesystem::path PlayerConfigFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && fs::path(config).is_absolute())
    return fs::path(config) / "moss_reef";
  fs::path home;
  if (const char* variable = std::getenv("HOME"); variable && *variable)
    home = variable;
  else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
    home = user->pw_dir;
  // With HOME=/home/a this gives /home/a/.config/moss_reef.
  return home.empty() ? fs::path() : home / ".config" / "moss_reef";
}

}  // namespace ui
