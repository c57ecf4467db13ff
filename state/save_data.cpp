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
  // Every box names the player's file, not the link they keep it through.
  const fs::path save = RealFile(SavePath());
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
    // Without a copy of their own, the player starts from the shipped new game; a link to one
    // that is out of reach (a sync folder not there yet) is reported as a portable game does.
    std::error_code ignored;
    if (folders_.saves.empty() ||
        (!fs::is_regular_file(save, ignored) && !fs::is_symlink(save, ignored))) {
      from = DatPath("my.dat");
    }
  }
  if (from == save) RemoveLeftoverTemporaries(save);
  try {
    ReadSaveFile(g, from);
    if (from == save) saved_text_ = SaveFileText(g);
  } catch (const ui::InOutError& error) {
    if (from != save) throw;
    fs::path real;
    if (const int link = SystemFileSystem().RealPath(save, real)) {
      // The file may turn up there before the save: it is kept then, as a damaged one is.
      keep_damaged_save_ = true;
      throw ui::InOutError(ui::ErrorMessage(
          // TRANSLATORS: the save file, which is a symbolic link to a file or folder that is not
          // there; the reason follows.
          ui::FormatText(ui::Tr("ファイル %1$s を開けません。リンクの先をたどれません"),
                         save.string()),
          link));
    }
    std::error_code ignored;
    if (!fs::is_regular_file(save, ignored)) throw;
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
  if (keep_damaged_save_ && fs::exists(save, ignored)) {
    KeepDamagedCopy(save);
    keep_damaged_save_ = false;
  }
  saved_text_.clear();
  WriteSaveFile(g, save);
  keep_damaged_save_ = false;
  saved_text_ = SaveFileText(g);
}

void TForm1::SaveIfChanged() {
  if (SaveFileText(g) != saved_text_) SaveData();
}

}  // namespace game
