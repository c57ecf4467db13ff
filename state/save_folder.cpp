/*
 * Makes the save folder from the top down and puts a first save in place without touching one
 * already there. Both functions report failure by exception, and the folder must exist before the
 * copy can be written into it.
 */
#include "state/save_folder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "state/save_file.h"
#include "ui/errors.h"
#include "ui/text_format.h"
#include "ui/translation.h"

namespace game {

namespace fs = std::filesystem;

void MakePrivateFolder(const fs::path& folder) {
  if (folder.empty())
    throw ui::InOutError(ui::Tr(
        "進み具合を置くフォルダが見つかりません。HOME も XDG_DATA_HOME も設定されていません。"));
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    if (folder.has_parent_path()) {
      try {
        // Recursion ends at the first ancestor that exists, which must itself pass the writable
        // check below. For a/b/c with only a present, a is checked, then b is made and checked,
        // then c.
        MakePrivateFolder(folder.parent_path());
      } catch (const ui::InOutError& parent) {
        // TRANSLATORS: the folder, then why its parent could not be made.
        throw ui::InOutError(ui::FormatText(ui::Tr("フォルダ %1$s を作れません。\r%2$s"),
                                            folder.string(), parent.what()));
      }
    }
    // Only a folder made here gets its permissions set; one that already existed keeps its own.
    if (fs::create_directory(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error || !fs::is_directory(folder, error)) {
      throw ui::InOutError(
          ui::ErrorMessage(ui::FormatText(ui::Tr("フォルダ %1$s を作れません"), folder.string()),
                           error ? error.value() : ENOTDIR));
    }
  }
  if (const int denied = SystemFileSystem().CheckWritable(folder))
    throw ui::InOutError(ui::ErrorMessage(
        ui::FormatText(ui::Tr("フォルダ %1$s に書き込めません"), folder.string()), denied));
}

void CopyStartingSave(const fs::path& starting, const fs::path& save) {
  std::error_code error;
  // symlink_status does not follow links, so even a dangling link counts as a save and is left
  // alone.
  if (fs::symlink_status(save, error).type() != fs::file_type::not_found) return;
  ReplaceFile(
      save,
      ReadWholeFile(starting, ui::FormatText(ui::Tr("新しいゲームのファイル %1$s を読めません"),
                                             starting.string())),
      SystemFileSystem());
}

}  // namespace game
