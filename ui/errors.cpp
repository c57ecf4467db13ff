#include "ui/errors.h"

#include <algorithm>
#include <cerrno>

#include "ui/text_format.h"
#include "ui/translation.h"

namespace ui {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT:
      return Tr("ファイルかフォルダがありません");
    case EACCES:
    case EPERM:
      return Tr("アクセスが許可されていません");
    case EISDIR:
      return Tr("フォルダです");
    case ENOTDIR:
      return Tr("途中のフォルダがフォルダではありません");
    case EEXIST:
      return Tr("同じ名前のファイルがもうあります");
    case ENOSPC:
      return Tr("ディスクに空きがありません");
#ifdef EDQUOT  // Windows has no quotas of this kind.
    case EDQUOT:
      return Tr("ディスクの割り当てを使い切りました");
#endif
    case EROFS:
      return Tr("読み取り専用のファイルシステムです");
    case EIO:
      return Tr("入出力エラーです");
    case ENAMETOOLONG:
      return Tr("名前が長すぎます");
    case ELOOP:
      return Tr("シンボリックリンクをたどりきれません");
    case EMFILE:
    case ENFILE:
      return Tr("開いているファイルが多すぎます");
    case EBUSY:
      return Tr("使用中です");
    case EXDEV:
      return Tr("別のファイルシステムにあります");
    case EINVAL:
      return Tr("この操作はできません");
    default:
      // TRANSLATORS: a failure the game has no words for, by the system's number.
      return FormatText(Tr("エラー番号 %1$d"), error);
  }
}

std::string ForConsole(std::string text) {
  // Swaps one character for one, so a "\r\n" pair would come out as two line breaks.
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

std::string ErrorMessage(const std::string& what, int error) {
  // TRANSLATORS: what failed, then why, as the system tells it.
  return FormatText(Tr("%1$s（%2$s）。"), what, SystemErrorText(error));
}

}  // namespace ui
