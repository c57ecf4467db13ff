// libFuzzer target: any bytes as my.dat load or raise the input error, and survive the
// Shift-JIS round trip that a name makes through a load and a save.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "state/save_file.h"
#include "tools/memory_file.h"
#include "ui/errors.h"
#include "ui/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tools::MemoryFile file("fuzz_save_file");
  file.Fill(data, size);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  game::GameVars vars;
  try {
    game::ReadSaveFile(vars, file.path());
  } catch (const ui::InOutError&) {
  }
  if (ui::Utf8ToCp932(ui::Cp932ToUtf8(bytes)) != bytes) std::abort();
  return 0;
}
