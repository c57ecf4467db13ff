// ui/player_folders.h
#pragma once
#include <filesystem>
namespace ui {
// The folder of the running executable.
std::filesystem::path ProgramFolder();
// The game's own folders of the player, which may not exist yet; empty when none can be found.
// Linux: $XDG_DATA_HOME/moss_reef, $XDG_CONFIG_HOME/moss_reef, $XDG_STATE_HOME/moss_reef (unset,
// empty or relative: the defaults under $HOME, else the passwd entry's home).
// Windows: %APPDATA%\moss_reef, %APPDATA%\moss_reef, %LOCALAPPDATA%\moss_reef.
std::filesystem::path PlayerDataFolder();
std::filesystem::path PlayerConfigFolder();
std::filesystem::path PlayerStateFolder();
}  // namespace ui
