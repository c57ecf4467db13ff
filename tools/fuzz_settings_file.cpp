// libFuzzer target: any bytes as settings.ini give a view the window can take, which the game
// writes back and reads again unchanged, so a hand-edited file never keeps the game from starting;
// and a file saved on Windows, with its line ends and byte order mark, reads as it does elsewhere.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/window_settings.h"
#include "tools/memory_file.h"

namespace {

std::string WithLineFeeds(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' || i + 1 == text.size() || text[i + 1] != '\n') out += text[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tools::MemoryFile file("fuzz_settings_file");
  file.Fill(data, size);
  const game::Settings settings = game::ReadSettings(file.path());
  if (settings.view.zoom < 1) std::abort();
  if (game::ParseSettings(game::SettingsText(settings)) != settings) std::abort();

  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::Settings parsed = game::ParseSettings(text);
  if (game::ParseSettings(WithLineFeeds(text)) != parsed) std::abort();
  if (!text.starts_with(kByteOrderMark) &&
      game::ParseSettings(std::string(kByteOrderMark) + std::string(text)) != parsed)
    std::abort();
  return 0;
}
