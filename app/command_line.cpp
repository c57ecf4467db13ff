/*
 * Turns the arguments into options in one pass from left to right. The first argument it cannot
 * use ends the pass with an exception, so no half-read options come back; a repeated option takes
 * its last value.
 */
#include "app/command_line.h"

#include <stdexcept>
#include <string>

#include "app/window_settings.h"

namespace game {

namespace {

constexpr std::string_view kZoom = "--zoom";

int ZoomFrom(std::string_view value) {
  if (const std::optional<int> zoom = ParseZoom(value)) return *zoom;
  throw std::invalid_argument("--zoom takes a whole number from 1 up, not \"" + std::string(value) +
                              "\"");
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == kZoom) {
      if (i + 1 == args.size()) throw std::invalid_argument("--zoom takes a number, as --zoom 2");
      // The increment also steps over the value, or the loop would go on to refuse the 2 of
      // "--zoom 2" as an unknown argument.
      options.zoom = ZoomFrom(args[++i]);
    } else if (arg.starts_with(std::string(kZoom) + "=")) {
      options.zoom = ZoomFrom(arg.substr(kZoom.size() + 1));
    } else {
      throw std::invalid_argument("unknown argument \"" + std::string(arg) +
                                  "\"; the game takes --zoom N");
    }
  }
  return options;
}

}  // namespace game
