/*
 * Builds the result in one pass. Each percent sign is tried as an escape, then as a placeholder,
 * and otherwise copied alone. Inserted values aren't scanned again, so percent signs in them stay.
 */
#include "ui/text_format.h"

namespace ui {

std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern[i] != '%') {
      out += pattern[i++];
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    std::size_t j = i + 1;
    std::size_t number = 0;
    // Stops once number reaches the count of values, so a long run of digits can't overflow it.
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && number < args.size())
      number = number * 10 + static_cast<std::size_t>(pattern[j++] - '0');
    const bool placeholder = j > i + 1 && j + 1 < pattern.size() && pattern[j] == '$' &&
                             (pattern[j + 1] == 's' || pattern[j + 1] == 'd');
    if (placeholder && number >= 1 && number <= args.size()) {
      out += (args.begin() + (number - 1))->Text();
      i = j + 2;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace ui
