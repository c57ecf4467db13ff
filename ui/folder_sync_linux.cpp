/*
 * Flushes a folder's entries through a read-only descriptor.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "ui/folder_sync.h"

namespace ui {

int SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // errno is saved before close, which may overwrite it.
  const int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

}  // namespace ui
