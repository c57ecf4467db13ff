/*
 * Turns errno values into Japanese text and builds messages from them. ErrorMessage puts
 * SystemErrorText's answer in full-width brackets after the caller's words and ends the sentence,
 * so the answers carry no full stop of their own.
 */
#include "ui/errors.h"

#include <algorithm>
#include <cerrno>

namespace ui {

std::string SystemErrorText(int error) {
  switch (error) {
    case ENOENT:
      return "ファイルかフォルダがありません";
    case EACCES:
    case EPERM:
      return "アクセスが許可されていません";
    case EISDIR:
      return "フォルダです";
    case ENOTDIR:
      return "途中のフォルダがフォルダではありません";
    case EEXIST:
      return "同じ名前のファイルがもうあります";
    case ENOSPC:
      return "ディスクに空きがありません";
#ifdef EDQUOT  // Windows has no quotas of this kind.
    case EDQUOT:
      return "ディスクの割り当てを使い切りました";
#endif
    case EROFS:
      return "読み取り専用のファイルシステムです";
    case EIO:
      return "入出力エラーです";
    case ENAMETOOLONG:
      return "名前が長すぎます";
    case ELOOP:
      return "シンボリックリンクをたどりきれません";
    case EMFILE:
    case ENFILE:
      return "開いているファイルが多すぎます";
    case EBUSY:
      return "使用中です";
    case EXDEV:
      return "別のファイルシステムにあります";
    case EINVAL:
      return "この操作はできません";
    default:
      // A value without a text of its own still shows its number.
      return "エラー番号 " + std::to_string(error);
  }
}

std::string ForConsole(std::string text) {
  // Swaps one character for one, so a "\r\n" pair would come out as two line breaks.
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

std::string ErrorMessage(const std::string& what, int error) {
  return what + "（" + SystemErrorText(error) + "）。";
}

}  // namespace ui
