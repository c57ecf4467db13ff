// libFuzzer target: any bytes as my.dat load or raise the input error, and survive the
// Shift-JIS round trip that a name makes through a load and a save.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "state/save_file.h"
#include "ui/errors.h"
#include "ui/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = "/tmp/moss_fuzz_" + std::to_string(getpid()) + ".dat";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary) << bytes;
  game::GameVars vars;
  try {
    game::ReadSaveFile(vars, path);
  } catch (const ui::InOutError&) {
  }
  if (ui::Utf8ToCp932(ui::Cp932ToUtf8(bytes)) != bytes) std::abort();
  return 0;
}
