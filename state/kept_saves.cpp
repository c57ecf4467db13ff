#include "state/kept_saves.h"

#include <string>
#include <vector>

#include "state/save_folder.h"
#include "ui/errors.h"
#include "ui/player_folders.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path Beside(const fs::path& save, const char* suffix) {
  fs::path name = save;
  name += suffix;
  return name;
}

// real is the save's RealFile.
std::vector<fs::path> RescueFolders(const fs::path& real) {
  std::vector<fs::path> folders;
  // A save without a folder (the player has none) is rescued to the state folder alone.
  if (real.has_parent_path()) folders.push_back(real.parent_path());
  if (const fs::path state = ui::PlayerStateFolder(); !state.empty()) folders.push_back(state);
  return folders;
}

}  // namespace

fs::path DamagedCopyName(const fs::path& save) {
  return UnusedName(Beside(RealFile(save), ".damaged"));
}

fs::path KeepDamagedCopy(const fs::path& save) {
  const fs::path real = RealFile(save);
  const std::string bytes = ReadWholeFile(
      real, ui::FormatText(ui::Tr("読めなかったファイル %1$s を残せないので、保存しません"),
                           real.string()));
  const fs::path copy = DamagedCopyName(real);
  ReplaceFile(copy, bytes, SystemFileSystem());
  return copy;
}

fs::path WriteRescueFile(const GameVars& vars, const fs::path& save) {
  std::string failures;
  const fs::path real = RealFile(save);
  for (const fs::path& folder : RescueFolders(real)) {
    try {
      MakePrivateFolder(folder);
      const fs::path rescue = UnusedName(folder / Beside(real.filename(), ".rescue"));
      WriteSaveFile(vars, rescue);
      return rescue;
    } catch (const ui::InOutError& error) {
      failures += "\r";
      failures += error.what();
    }
  }
  // TRANSLATORS: followed by each folder's failure on a line of its own.
  throw ui::InOutError(ui::Tr("救出ファイルをどこにも書けません。") + failures);
}

}  // namespace game
