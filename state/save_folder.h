#pragma once

#include <filesystem>

namespace game {

// A folder for the player's saves: made where it is missing, with its missing parents, open to the
// player alone, and checked to take new files. InOutError naming the folder when it cannot be
// made or written, or when there is none (empty).
void MakePrivateFolder(const std::filesystem::path& folder);

// A new player's first start: the shipped starting save copied to save, where nothing has that
// name yet. InOutError when it cannot be.
void CopyStartingSave(const std::filesystem::path& starting, const std::filesystem::path& save);

}  // namespace game
