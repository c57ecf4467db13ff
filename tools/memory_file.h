#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tools {

// A file in memory that a fuzz target refills for each input and the code under test opens by its
// path, as it would a file on disk: a file on disk costs more than the test itself.
class MemoryFile {
 public:
  explicit MemoryFile(const char* name)
      : fd_(memfd_create(name, 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {
    if (fd_ < 0) std::abort();
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& path() const { return path_; }

  // The file then holds these bytes and nothing else.
  void Fill(const void* bytes, std::size_t size) const {
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, bytes, size, 0) != static_cast<ssize_t>(size))
      std::abort();
  }

 private:
  int fd_;
  std::string path_;
};

}  // namespace tools
