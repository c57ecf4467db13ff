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

std::vector<fs::path> RescueFolders(const fs::path& save) {
  std::vector<fs::path> folders;
  // A save without a folder (the player has none) is rescued to the state folder alone.
  if (save.has_parent_path()) folders.push_back(save.parent_path());
  if (const fs::path state = ui::PlayerStateFolder(); !state.empty()) folders.push_back(state);
  return folders;
}

}  // namespace

fs::path DamagedCopyName(const fs::path& save) { return UnusedName(Beside(save, ".damaged")); }

fs::path KeepDamagedCopy(const fs::path& save) {
  const std::string bytes = ReadWholeFile(
      save, ui::FormatText(ui::Tr("読めなかったファイル %1$s を残せないので、保存しません"),
                           save.string()));
  const fs::path copy = DamagedCopyName(save);
  ReplaceFile(copy, bytes, SystemFileSystem());
  return copy;
}

fs::path WriteRescueFile(const GameVars& vars, const fs::path& save) {
  std::string failures;
  for (const fs::path& folder : RescueFolders(save)) {
    try {
      MakePrivateFolder(folder);
      const fs::path rescue = UnusedName(folder / Beside(save.filename(), ".rescue"));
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
