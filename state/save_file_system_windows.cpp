#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "state/save_file.h"
#include "ui/windows_api.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The C runtime's numbers for the system's errors, which the messages are written for.
int ErrnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    default:
      return EIO;
  }
}

int LastError() { return ErrnoFor(GetLastError()); }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The path as the player writes it, without the \\?\ that the system puts before a final path,
// where the plain form reaches the file: beyond MAX_PATH only the long form does.
std::wstring PlainPath(const std::wstring& path) {
  constexpr std::wstring_view kLong = L"\\\\?\\", kLongShare = L"\\\\?\\UNC\\";
  std::wstring plain = path;
  if (path.starts_with(kLongShare)) {
    plain = L"\\\\" + path.substr(kLongShare.size());
  } else if (path.starts_with(kLong)) {
    plain = path.substr(kLong.size());
  }
  return plain.size() < MAX_PATH ? plain : path;
}

HANDLE OpenForQuery(const fs::path& path) {
  // Backup semantics open a folder too; no reparse flag, so a link opens as where it leads.
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// The path of the file at the end of path's links.
int FinalPath(const fs::path& path, fs::path& final_path) {
  const HANDLE file = OpenForQuery(path);
  if (file == INVALID_HANDLE_VALUE) return LastError();
  std::wstring name(MAX_PATH, L'\0');
  DWORD length = 0;
  for (;;) {
    length = GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()),
                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length < name.size()) break;
    name.resize(length);  // the size it needs, its terminating zero included
  }
  const int error = length == 0 ? LastError() : 0;
  CloseHandle(file);
  if (error == 0) {
    name.resize(length);
    final_path = PlainPath(name);
  }
  return error;
}

bool SameFile(const fs::path& a, const fs::path& b) {
  BY_HANDLE_FILE_INFORMATION info[2] = {};
  int opened = 0;
  for (const fs::path* path : {&a, &b}) {
    const HANDLE file = OpenForQuery(*path);
    if (file == INVALID_HANDLE_VALUE) break;
    opened += GetFileInformationByHandle(file, &info[opened]) ? 1 : 0;
    CloseHandle(file);
  }
  return opened == 2 && info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
         info[0].nFileIndexLow == info[1].nFileIndexLow;
}

// Every file is binary here: the save's CR LF is written as it is.
class WindowsSaveFileSystem final : public SaveFileSystem {
 public:
  // A symbolic link is a reparse point that opens as the file at its end; Wine shows a Unix link
  // as that file itself. Either way a link is told by where the file it opens is.
  int RealPath(const fs::path& path, fs::path& real) override {
    real = path;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Nothing there, or what the save's own steps report.
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    fs::path final_path;
    if (const int error = FinalPath(path, final_path))
      return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? error : 0;
    if (CompareStringOrdinal(path.filename().c_str(), -1, final_path.filename().c_str(), -1,
                             TRUE) != CSTR_EQUAL ||
        !SameFile(FolderOf(path), FolderOf(final_path))) {
      real = final_path;
    }
    return 0;
  }

  int Stat(const fs::path& path, mode_t& mode) override {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
    mode = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? S_IFDIR : S_IFREG;
    mode |= (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    return 0;
  }

  // The file's or folder's permissions may forbid what the read-only flag allows. (A folder opens
  // only with backup semantics.)
  int CheckWritable(const fs::path& path) override {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    CloseHandle(file);
    return 0;
  }

  // Shared with no one while it lives, so a second game cleaning up leftovers cannot remove it.
  int CreateExclusive(const fs::path& path, int& fd) override {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastError();
    fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | _O_WRONLY);
    if (fd < 0) {
      CloseHandle(file);
      DeleteFileW(path.c_str());
      return EMFILE;
    }
    return 0;
  }

  // Windows keeps of a mode only whether the file is read-only.
  int SetMode(int fd, mode_t mode) override {
    FILE_BASIC_INFO info{};
    info.FileAttributes = (mode & 0222) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
    return SetFileInformationByHandle(HandleOf(fd), FileBasicInfo, &info, sizeof info)
               ? 0
               : LastError();
  }

  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    DWORD done = 0;
    const DWORD chunk = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
    if (!WriteFile(HandleOf(fd), data, chunk, &done, nullptr)) return LastError();
    written = done;
    return 0;
  }

  int Sync(int fd) override { return FlushFileBuffers(HandleOf(fd)) ? 0 : LastError(); }

  int Close(int fd) override { return _close(fd) == 0 ? 0 : errno; }

  int Rename(const fs::path& from, const fs::path& to) override {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastError();
  }

  int Remove(const fs::path& path) override { return DeleteFileW(path.c_str()) ? 0 : LastError(); }

  // The move's write-through has put the folder's entry on the disk.
  int SyncFolder(const fs::path&) override { return 0; }
};

}  // namespace

SaveFileSystem& SystemFileSystem() {
  static WindowsSaveFileSystem files;
  return files;
}

// A game that still writes it shares it with no one, so the removal fails.
void RemoveUnlessWritten(const fs::path& temporary) { DeleteFileW(temporary.c_str()); }

}  // namespace game
