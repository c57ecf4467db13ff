#include "state/kept_saves.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ui/errors.h"
#include "ui/open_file.h"
#include "ui/player_folders.h"

namespace game {
namespace {

namespace fs = std::filesystem;

fs::path Beside(const fs::path& save, const char* suffix) {
  fs::path name = save;
  name += suffix;
  return name;
}

std::vector<fs::path> RescueFolders(const fs::path& save) {
  std::vector<fs::path> folders = {FolderOf(save)};
  if (const fs::path state = ui::PlayerStateFolder(); !state.empty()) folders.push_back(state);
  return folders;
}

}  // namespace

fs::path DamagedCopyName(const fs::path& save) { return UnusedName(Beside(save, ".damaged")); }

fs::path KeepDamagedCopy(const fs::path& save) {
  const std::string failed =
      "読めなかったファイル " + save.string() + " を残せないので、保存しません";
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(ui::OpenFile(save, "rb"),
                                                              &std::fclose);
  if (!in) throw ui::InOutError(ui::ErrorMessage(failed, errno));
  std::string bytes;
  std::array<char, 4096> buffer;
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get()))
    bytes.append(buffer.data(), got);
  if (std::ferror(in.get())) throw ui::InOutError(ui::ErrorMessage(failed, errno));
  const fs::path copy = DamagedCopyName(save);
  ReplaceFile(copy, bytes, SystemFileSystem());
  return copy;
}

fs::path WriteRescueFile(const GameVars& vars, const fs::path& save) {
  std::string failures;
  for (const fs::path& folder : RescueFolders(save)) {
    try {
      std::error_code error;
      fs::create_directories(folder, error);
      const fs::path rescue = UnusedName(folder / Beside(save.filename(), ".rescue"));
      WriteSaveFile(vars, rescue);
      return rescue;
    } catch (const ui::InOutError& error) {
      failures += "\r";
      failures += error.what();
    }
  }
  throw ui::InOutError("救出ファイルをどこにも書けません。" + failures);
}

}  // namespace game
