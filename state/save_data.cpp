#include <filesystem>
#include <string>

#include "app/unit1.h"
#include "state/kept_saves.h"
#include "state/save_file.h"
#include "state/save_folder.h"
#include "ui/errors.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {

namespace fs = std::filesystem;

void TForm1::LoadData() {
  const fs::path save = SavePath();
  fs::path from = save;
  if (folders_.installed) {
    try {
      MakePrivateFolder(folders_.saves);
      CopyStartingSave(DatPath("my.dat"), save);
    } catch (const ui::InOutError& error) {
      App().ShowException(ui::InOutError(ui::FormatText(
          ui::Tr(
              // TRANSLATORS: why the save folder cannot be used, then what that means for the
              // player.
              "%1$s\rこのまま遊べますが、フォルダが使えるようになるまで進み具合は保存できません。"),
          error.what())));
    }
    // Without a copy of their own, the player starts from the shipped new game.
    std::error_code ignored;
    if (folders_.saves.empty() || !fs::is_regular_file(save, ignored)) from = DatPath("my.dat");
  }
  if (from == save) RemoveLeftoverTemporaries(save);
  try {
    ReadSaveFile(g, from);
  } catch (const ui::InOutError& error) {
    std::error_code ignored;
    if (from != save || !fs::is_regular_file(save, ignored)) throw;
    keep_damaged_save_ = true;
    throw ui::InOutError(
        // TRANSLATORS: why the save could not be read, then the name its copy will have.
        ui::FormatText(ui::Tr("%1$s\rこのファイルは、上書きする前に %2$s として残しておきます。"),
                       error.what(), DamagedCopyName(save).string()));
  }
  ReadNameList(g, DatPath("name.dat"));
}

void TForm1::SaveData() {
  const fs::path save = SavePath();
  if (folders_.installed) MakePrivateFolder(folders_.saves);
  // What failed to load is never replaced before a copy of it is safe.
  std::error_code ignored;
  if (keep_damaged_save_ && fs::exists(save, ignored)) KeepDamagedCopy(save);
  keep_damaged_save_ = false;
  WriteSaveFile(g, save);
}

}  // namespace game
