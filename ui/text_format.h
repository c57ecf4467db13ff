#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ui {

// One value for a placeholder: a text, or a whole number written in decimal.
class FormatArg {
 public:
  FormatArg(std::string_view text) : text_(text) {}
  FormatArg(const std::string& text) : text_(text) {}
  FormatArg(const char* text) : text_(text) {}
  template <std::integral Number>
  FormatArg(Number number) : text_(std::to_string(number)) {}

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Fills C's numbered placeholders, "%2$s" or "%2$d" for the second value, so that a translation
// may put them in any order; "%%" is a percent sign. Anything else, a number past the values
// among it, is copied as it stands, which shows the fault instead of hiding it.
std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
  return FormatText(pattern, {FormatArg(args)...});
}

}  // namespace ui
