#include "state/save_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "ui/errors.h"
#include "ui/open_file.h"
#include "ui/sjis.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, int error) {
  throw ui::InOutError(ui::ErrorMessage(what, error));
}

// The end marker -1 also counts as blank, so loops that skip blanks must test for it first or they
// would run past the end.
bool IsBlank(int c) { return c <= ' ' || c == 0x7F; }

// Strictly decimal with an optional sign, within 32 bits.
std::optional<std::int32_t> ParseDecimal(std::string_view token) {
  // from_chars accepts a minus but no plus, so the plus is removed by hand. "+-5" is refused here
  // because the remaining "-5" would parse.
  if (!token.empty() && token.front() == '+') {
    token.remove_prefix(1);
    if (token.empty() || token.front() == '-') return std::nullopt;
  }
  std::int32_t value;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // Parsing must consume the whole token: "12a" stops at the letter and is refused, as are an
  // empty token and a number beyond 32 bits.
  if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// A text file read the way Pascal's Read and ReadLn see it.
class TextReader {
 public:
  explicit TextReader(const fs::path& path)
      : path_(path), file_(ui::OpenFile(path, "rb"), &std::fclose) {
    if (!file_) Fail(ui::FormatText(ui::Tr("ファイル %1$s を開けません"), path_.string()), errno);
  }
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // The rest of the line without its CR LF; empty at the end of the file.
  std::string ReadLine() {
    std::string line;
    for (int c = Peek(); c != -1 && c != '\n'; c = Peek()) {
      line += static_cast<char>(c);
      Advance();
    }
    SkipLineEnd();
    // One carriage return is dropped, and only directly before the line end; others stay in the
    // text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // Read of an integer, then ReadLn; 0 at the end of the file.
  std::int32_t ReadInteger() {
    while (Peek() != -1 && IsBlank(Peek())) Advance();
    if (Peek() == -1) return 0;
    const int line = line_;
    std::string token;
    for (int c = Peek(); c != -1 && !IsBlank(c); c = Peek()) {
      token += static_cast<char>(c);
      Advance();
    }
    while (Peek() != -1 && Peek() != '\n') Advance();
    SkipLineEnd();
    if (const auto value = ParseDecimal(token)) return *value;
    constexpr std::size_t kShown = 24;
    const std::string shown = token.size() > kShown ? token.substr(0, kShown) + "..." : token;
    throw ui::InOutError(
        // TRANSLATORS: the save file, the line and what stands there instead of a number.
        ui::FormatText(ui::Tr("ファイル %1$s の %2$d 行目「%3$s」は数値として読めません。"),
                       path_.string(), line, ui::Cp932ToUtf8(shown)));
  }

 private:
  // The next byte, or -1 at the end of the file.
  int Peek() {
    if (next_ == filled_ && !at_end_) Fill();
    // The cast keeps bytes from 0x80 up positive, so 0xFF isn't taken for the end marker nor
    // Shift-JIS bytes for blanks.
    return next_ == filled_ ? -1 : static_cast<unsigned char>(buffer_[next_]);
  }

  // Call only after Peek has returned a byte: Peek does the refilling, and nothing here checks the
  // buffer's bounds.
  void Advance() {
    if (buffer_[next_++] == '\n') ++line_;
  }

  void SkipLineEnd() {
    if (Peek() == '\n') Advance();
  }

  void Fill() {
    const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_.get());
    if (got == 0 && std::ferror(file_.get()))
      Fail(ui::FormatText(ui::Tr("ファイル %1$s を読めません"), path_.string()), errno);
    next_ = 0;
    filled_ = got;
    at_end_ = got == 0;
  }

  fs::path path_;
  std::unique_ptr<std::FILE, decltype(&std::fclose)> file_;
  std::array<char, 4096> buffer_;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  bool at_end_ = false;
  int line_ = 1;
};

template <typename Number>
void AppendLine(std::string& text, Number value) {
  // The longest 32-bit number, -2147483648, takes 11 characters, so the conversion always fits and
  // its error code needs no check.
  std::array<char, 16> digits;
  const auto result = std::to_chars(digits.begin(), digits.end(), value);
  text.append(digits.data(), result.ptr);
  text += "\r\n";
}

// my.dat.<n>.tmp, and the same for the files named after my.dat (my.dat.rescue.<n>.tmp).
bool IsTemporaryOf(std::string_view name, const std::string& target) {
  constexpr std::string_view kSuffix = ".tmp";
  // The length test guarantees at least one character between the dots and keeps the index at
  // target.size() in range. For my.dat the shortest match has 12 characters, such as my.dat.5.tmp.
  if (name.size() <= target.size() + 1 + kSuffix.size() || !name.starts_with(target) ||
      name[target.size()] != '.' || !name.ends_with(kSuffix)) {
    return false;
  }
  name.remove_suffix(kSuffix.size());
  // Taking the digits after the last dot lets my.dat.rescue.7.tmp match through its 7, while
  // my.dat.old.tmp is left alone.
  const std::string_view number = name.substr(name.rfind('.') + 1);
  return !number.empty() &&
         std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The file a save is written to before it replaces the target; removed unless it did. It is
// locked while it lives, so that a second game cleaning up leftovers leaves it alone.
class TemporaryFile {
 public:
  TemporaryFile(SaveFileSystem& files, const fs::path& target, const std::string& failed)
      : files_(files) {
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
      path_ = target;
      path_ += "." + std::to_string(random()) + ".tmp";
      const int error = files_.CreateExclusive(path_, fd_);
      if (error == 0) return;
      if (error != EEXIST || attempt == 99) {
        fd_ = -1;
        // TRANSLATORS: what failed, then the temporary file that could not be made.
        Fail(ui::FormatText(ui::Tr("%1$s。一時ファイル %2$s を作れません"), failed, path_.string()),
             error);
      }
    }
  }

  ~TemporaryFile() {
    if (fd_ >= 0) files_.Close(fd_);
    // After a successful rename the temporary name is no longer ours, so it must not be removed.
    if (!renamed_) files_.Remove(path_);
  }

  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }

  int Close() {
    const int fd = fd_;
    fd_ = -1;  // Linux releases the descriptor even when close reports an error.
    return files_.Close(fd);
  }

  int RenameTo(const fs::path& target) {
    const int error = files_.Rename(path_, target);
    renamed_ = error == 0;
    return error;
  }

 private:
  SaveFileSystem& files_;
  fs::path path_;
  int fd_ = -1;
  bool renamed_ = false;
};

}  // namespace

// The order of the fields must match ReadSaveFile, since the file carries no labels.
std::string SaveFileText(const GameVars& vars) {
  std::string text = ui::Utf8ToCp932(vars.hi_name);
  // A line end inside the name would shift every number after it.
  std::replace(text.begin(), text.end(), '\n', '?');
  text += "\r\n";
  for (std::int32_t value : {vars.score, vars.lv, vars.hp, vars.exp, vars.str, vars.kawaii,
                             vars.travel, vars.hi_score, vars.stage}) {
    AppendLine(text, value);
  }
  for (std::uint8_t count : vars.stock) AppendLine(text, static_cast<unsigned>(count));
  return text;
}

std::string ReadWholeFile(const fs::path& path, const std::string& failed) {
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(ui::OpenFile(path, "rb"),
                                                              &std::fclose);
  if (!in) Fail(failed, errno);
  std::string bytes;
  std::array<char, 4096> buffer;
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get()))
    bytes.append(buffer.data(), got);
  if (std::ferror(in.get())) Fail(failed, errno);
  return bytes;
}

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

void ReadSaveFile(GameVars& vars, const fs::path& path) {
  // Opening comes before the first assignment, so a file that can't be opened leaves the variables
  // unchanged.
  TextReader reader(path);
  vars.hi_name = ui::Cp932ToUtf8(reader.ReadLine());
  for (std::int32_t* value : {&vars.score, &vars.lv, &vars.hp, &vars.exp, &vars.str, &vars.kawaii,
                              &vars.travel, &vars.hi_score, &vars.stage}) {
    *value = reader.ReadInteger();
  }
  for (std::uint8_t& count : vars.stock) count = static_cast<std::uint8_t>(reader.ReadInteger());
}

void ReadNameList(GameVars& vars, const fs::path& path) {
  TextReader reader(path);
  for (std::string& name : vars.name_tbl) name = ui::Cp932ToUtf8(reader.ReadLine());
}

void WriteSaveFile(const GameVars& vars, const fs::path& path) {
  WriteSaveFile(vars, path, SystemFileSystem());
}

void WriteSaveFile(const GameVars& vars, const fs::path& path, SaveFileSystem& files) {
  ReplaceFile(path, SaveFileText(vars), files);
}

void ReplaceFile(const fs::path& given, const std::string& bytes, SaveFileSystem& files) {
  fs::path path;
  // Nothing is written in the link's place: that would part the player's file from the link.
  if (const int error = files.RealPath(given, path))
    // TRANSLATORS: the file, a symbolic link to a file or folder that is not there; the reason
    // follows.
    Fail(ui::FormatText(ui::Tr("ファイル %1$s に保存できません。リンクの先をたどれません"),
                        given.string()),
         error);
  RemoveLeftoverTemporaries(path);
  const std::string failed =
      ui::FormatText(ui::Tr("ファイル %1$s に保存できません"), path.string());
  auto check = [&](int error, const char* step) {
    // TRANSLATORS: what failed, then the step of the save that failed.
    if (error != 0) Fail(ui::FormatText(ui::Tr("%1$s。%2$s"), failed, ui::Tr(step)), error);
  };

  std::optional<mode_t> old_mode;
  mode_t mode = 0;
  if (const int error = files.Stat(path, mode); error == 0) {
    // rename would replace a read-only file all the same, and root may write to any file.
    if ((mode & 0222) == 0) check(EACCES, ui::Translatable("読み取り専用のファイルです"));
    check(files.CheckWritable(path), ui::Translatable("書き込みが許されていません"));
    old_mode = mode & 0777;
  } else if (error != ENOENT) {
    check(error, ui::Translatable("元のファイルを調べられません"));
  }

  TemporaryFile temp(files, path, failed);
  if (old_mode)
    check(files.SetMode(temp.fd(), *old_mode),
          ui::Translatable("一時ファイルの属性を合わせられません"));
  for (std::size_t done = 0; done < bytes.size();) {
    std::size_t written = 0;
    check(files.Write(temp.fd(), bytes.data() + done, bytes.size() - done, written),
          ui::Translatable("書き込めません"));
    if (written == 0) check(EIO, ui::Translatable("書き込めません"));
    done += written;
  }
  check(files.Sync(temp.fd()), ui::Translatable("ディスクに書き出せません"));
  check(temp.Close(), ui::Translatable("ファイルを閉じられません"));
  check(temp.RenameTo(path), ui::Translatable("元のファイルと置き換えられません"));
  check(files.SyncFolder(FolderOf(path)),
        ui::Translatable("新しいファイルは置きましたが、フォルダをディスクに書き出せません"));
}

fs::path RealFile(const fs::path& path) {
  fs::path real;
  return SystemFileSystem().RealPath(path, real) == 0 ? real : path;
}

void RemoveLeftoverTemporaries(const fs::path& path) {
  std::error_code error;
  // A save's temporary file is beside the file it replaces.
  const fs::path real = RealFile(path);
  const std::string target = real.filename().string();
  for (fs::directory_iterator entry(FolderOf(real), error), end; !error && entry != end;
       entry.increment(error)) {
    const fs::path& found = entry->path();
    if (IsTemporaryOf(found.filename().string(), target)) RemoveUnlessWritten(found);
  }
}

fs::path UnusedName(const fs::path& base) {
  auto taken = [](const fs::path& name) {
    std::error_code error;
    // The link itself is examined, so a dangling symbolic link counts as taken. A failed lookup
    // gives type none and counts as free, which ends the search.
    const fs::file_type type = fs::symlink_status(name, error).type();
    return type != fs::file_type::not_found && type != fs::file_type::none;
  };
  fs::path name = base;
  for (int n = 2; taken(name); ++n) {
    name = base;
    name += "." + std::to_string(n);
  }
  return name;
}

}  // namespace game
