// libFuzzer target: any bytes as a bitmap file are either a picture or a clean refusal.
#include <cstdint>

#include "tools/memory_file.h"
#include "ui/bitmap.h"
#include "ui/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tools::MemoryFile file("fuzz_bitmap_file");
  file.Fill(data, size);
  try {
    ui::LoadBitmapFile(file.path());
  } catch (const ui::BadPicture&) {
  }
  return 0;
}
