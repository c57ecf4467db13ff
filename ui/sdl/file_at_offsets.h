#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ui {

// A read-only file read at offsets, so that no read moves a position another shares. Each call
// returns a negative number with errno set on failure.
int OpenFileAtOffsets(const std::string& utf8_path, std::int64_t& size);
// Bytes read, 0 at the end of the file.
std::int64_t ReadAtOffset(int file, void* into, std::size_t size, std::int64_t offset);
void CloseFileAtOffsets(int file);

}  // namespace ui
