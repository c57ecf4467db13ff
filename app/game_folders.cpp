#include "app/game_folders.h"

namespace game {

GameFolders FindGameFolders(const std::filesystem::path& program,
                            const std::filesystem::path& data_from_program,
                            const std::filesystem::path& locale_from_program,
                            const std::filesystem::path& player_data) {
  std::error_code ignored;
  if (std::filesystem::is_directory(program / "cg", ignored) ||
      std::filesystem::is_directory(program / "dat", ignored)) {
    return {program, program / "dat", false, program / "locale"};
  }
  // Error boxes name the folder as a player finds it, without the bin/.. of the way there.
  return {(program / data_from_program).lexically_normal(), player_data, true,
          (program / locale_from_program).lexically_normal()};
}

}  // namespace game
