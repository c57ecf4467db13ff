// libFuzzer target: any bytes as a bitmap file are either a picture or a clean refusal.
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "ui/bitmap.h"
#include "ui/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/moss_fuzz_" + std::to_string(getpid()) + ".bmp";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    ui::LoadBitmapFile(path);
  } catch (const ui::BadPicture&) {
  }
  return 0;
}
