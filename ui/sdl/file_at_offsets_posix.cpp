/*
 * Reads a file through a plain descriptor, with pread taking the offset on each call, so the
 * descriptor's own position plays no part.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ui/sdl/file_at_offsets.h"

namespace ui {

int OpenFileAtOffsets(const std::string& utf8_path, std::int64_t& size) {
  const int fd = ::open(utf8_path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0) return -1;
  if (fstat(fd, &info) != 0) {
    // close may overwrite errno, and the caller needs the error from fstat.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  size = info.st_size;
  return fd;
}

std::int64_t ReadAtOffset(int file, void* into, std::size_t size, std::int64_t offset) {
  ssize_t got;
  do {
    got = pread(file, into, size, offset);
  } while (got < 0 && errno == EINTR);
  return got;
}

void CloseFileAtOffsets(int file) { ::close(file); }

}  // namespace ui
