/*
 * Reads a file at given offsets with ReadFile on the handle behind a C runtime descriptor,
 * reporting failures through errno.
 */
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <filesystem>

#include "ui/sdl/file_at_offsets.h"
#include "ui/windows_api.h"

namespace ui {

int OpenFileAtOffsets(const std::string& utf8_path, std::int64_t& size) {
  const std::filesystem::path path(reinterpret_cast<const char8_t*>(utf8_path.c_str()));
  const int fd = _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) return -1;
  size = _filelengthi64(fd);
  if (size < 0) {
    _close(fd);
    errno = EIO;
    return -1;
  }
  return fd;
}

std::int64_t ReadAtOffset(int file, void* into, std::size_t size, std::int64_t offset) {
  OVERLAPPED at{};
  // The offset goes in as two 32-bit halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const DWORD wanted = size > MAXDWORD ? MAXDWORD : static_cast<DWORD>(size);
  if (ReadFile(reinterpret_cast<HANDLE>(_get_osfhandle(file)), into, wanted, &got, &at)) return got;
  // With an OVERLAPPED, a read starting at the end of the file fails with this error.
  if (GetLastError() == ERROR_HANDLE_EOF) return 0;
  errno = EIO;
  return -1;
}

void CloseFileAtOffsets(int file) { _close(file); }

}  // namespace ui
