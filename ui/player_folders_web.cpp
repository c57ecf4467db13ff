#include "ui/player_folders.h"

namespace ui {

namespace fs = std::filesystem;

// The page lays the game out as an installed copy: the program in /game/bin, its data loaded
// beside it, and the player's files in the folder the browser keeps (mounted before main runs).
fs::path ProgramFolder() { return "/game/bin"; }

fs::path PlayerDataFolder() { return "/kept/moss_reef"; }
fs::path PlayerConfigFolder() { return "/kept/moss_reef"; }
fs::path PlayerStateFolder() { return "/kept/moss_reef"; }

}  // namespace ui
