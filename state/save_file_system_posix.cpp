/*
 * Carries out the steps of a save with POSIX calls, turning each failure into its errno for the
 * caller to report. ReplaceFile drives them: it resolves links, checks the old file, then fills,
 * syncs, closes and renames a temporary one. The lock taken when that file is created is what
 * RemoveUnlessWritten probes before deleting a leftover.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "state/save_file.h"
#include "ui/folder_sync.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class PosixSaveFileSystem final : public SaveFileSystem {
 public:
  int RealPath(const fs::path& path, fs::path& real) override {
    struct stat st;
    // What cannot be looked at is no link to follow; the save's own steps report it.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      real = path;
      return 0;
    }
    // Given no buffer, realpath allocates the result with malloc, so free must release it.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) return errno;
    real = resolved.get();
    return 0;
  }

  int Stat(const fs::path& path, mode_t& mode) override {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return errno;
    mode = st.st_mode;
    return 0;
  }

  int CheckWritable(const fs::path& path) override {
    // AT_EACCESS checks the effective user, as opening the file would; the default is the real
    // one.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
  }

  int CreateExclusive(const fs::path& path, int& fd) override {
    // O_EXCL turns a taken name into EEXIST, on which TemporaryFile draws another number. The
    // umask trims 0666.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return errno;
    // Only a courtesy to a second game; a file system without locks saves all the same.
    ::flock(fd, LOCK_EX | LOCK_NB);
    return 0;
  }

  int SetMode(int fd, mode_t mode) override { return ::fchmod(fd, mode) == 0 ? 0 : errno; }

  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    ssize_t result;
    // Only an interrupted call is repeated here. A short write is a success: if 4096 of 5000 bytes
    // go out, ReplaceFile calls again for the other 904.
    do {
      result = ::write(fd, data, size);
    } while (result < 0 && errno == EINTR);
    if (result < 0) return errno;
    written = static_cast<std::size_t>(result);
    return 0;
  }

  int Sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }

  int Close(int fd) override { return ::close(fd) == 0 ? 0 : errno; }

  int Rename(const fs::path& from, const fs::path& to) override {
    // Atomic within one file system, which holds because the temporary file lies beside its
    // target.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
  }

  int Remove(const fs::path& path) override { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

  int SyncFolder(const fs::path& folder) override { return ui::SyncFolder(folder); }
};

}  // namespace

SaveFileSystem& SystemFileSystem() {
  static PosixSaveFileSystem files;
  return files;
}

void RemoveUnlessWritten(const fs::path& temporary) {
  // O_NONBLOCK keeps a FIFO of that name from stalling the open.
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  // A game that still writes it holds the lock.
  const bool in_use = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  if (!in_use) ::unlink(temporary.c_str());
  ::close(fd);
}

}  // namespace game
