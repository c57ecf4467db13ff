#pragma once

#include <filesystem>

#include "state/game_vars.h"
#include "state/save_file.h"

namespace game {

// Where a save file that failed to load is kept before a save replaces it: my.dat.damaged, or
// my.dat.damaged.2 and on, so that an earlier kept copy stays as it is. Beside the RealFile, as
// the rescue file is, where the player's file is.
std::filesystem::path DamagedCopyName(const std::filesystem::path& save);

// Copies the save file byte for byte to DamagedCopyName; returns the copy's path. InOutError
// when it cannot, and then the save must not go ahead.
std::filesystem::path KeepDamagedCopy(const std::filesystem::path& save);

// The progress that could not be saved, as my.dat.rescue (or .2 and on) beside the save, or when
// that folder takes no file, in the player's state folder (ui::PlayerStateFolder), each made for
// the player alone where missing; returns the file. InOutError naming each failure when neither
// does.
std::filesystem::path WriteRescueFile(const GameVars& vars, const std::filesystem::path& save);

}  // namespace game
