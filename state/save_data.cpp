#include <filesystem>
#include <string>

#include "app/unit1.h"
#include "state/kept_saves.h"
#include "state/save_file.h"
#include "ui/errors.h"

namespace game {

void TForm1::LoadData() {
  const std::filesystem::path save = DatPath("my.dat");
  RemoveLeftoverTemporaries(save);
  try {
    ReadSaveFile(g, save);
  } catch (const ui::InOutError& error) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(save, ignored)) throw;
    keep_damaged_save_ = true;
    throw ui::InOutError(std::string(error.what()) + "\rこのファイルは、上書きする前に " +
                         DamagedCopyName(save).string() + " として残しておきます。");
  }
  ReadNameList(g, DatPath("name.dat"));
}

void TForm1::SaveData() {
  const std::filesystem::path save = DatPath("my.dat");
  // What failed to load is never replaced before a copy of it is safe.
  std::error_code ignored;
  if (keep_damaged_save_ && std::filesystem::exists(save, ignored)) KeepDamagedCopy(save);
  keep_damaged_save_ = false;
  WriteSaveFile(g, save);
}

}  // namespace game
