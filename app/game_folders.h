#pragma once

#include <filesystem>

namespace game {

// Where the game's files are, decided once at start.
struct GameFolders {
  // Holds cg/ and dat/: the pictures, the sounds, the name list and the starting save.
  std::filesystem::path data;
  // Holds my.dat, the kept damaged copies and the rescue files; empty when the player has no
  // folder of their own.
  std::filesystem::path saves;
  // The saves live in the player's folder, apart from the data, which the game never writes.
  bool installed = false;
  // Holds the catalogues of the other languages, as <language>/LC_MESSAGES/moss_reef.mo.
  std::filesystem::path locale;
};

// Portable when cg/ or dat/ is beside the executable (a build folder, an unpacked archive): the
// save stays in that dat/ and the catalogues are in locale/ beside it. Otherwise installed: the
// data in data_from_program and the catalogues in locale_from_program, both taken from the
// program's folder, and the saves in the player's data folder.
GameFolders FindGameFolders(const std::filesystem::path& program,
                            const std::filesystem::path& data_from_program,
                            const std::filesystem::path& locale_from_program,
                            const std::filesystem::path& player_data);

}  // namespace game
