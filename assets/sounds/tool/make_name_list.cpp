// make_name_list NAMES OUTPUT: turns our UTF-8 list of fairy names into the game's name.dat,
// one name a line in Shift-JIS (CP932), each line ended by CR LF. Blank lines and lines starting
// with '#' are left out.
#include <iconv.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "build_file.h"

namespace {

// The game reads only the first 256 lines; a longer list would lose names silently.
constexpr int kMostNames = 256;

class ToCp932 {
 public:
  ToCp932() : converter_(iconv_open("CP932", "UTF-8")) {
    if (converter_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("this system's iconv knows no CP932");
    }
  }
  ~ToCp932() { iconv_close(converter_); }
  ToCp932(const ToCp932&) = delete;
  ToCp932& operator=(const ToCp932&) = delete;

  // Empty when the text is not valid UTF-8 or has a character that CP932 lacks.
  std::optional<std::string> Convert(std::string text) {
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    std::string out(text.size() * 2 + 4, '\0');
    char* in = text.data();
    std::size_t in_left = text.size();
    char* next = out.data();
    std::size_t out_left = out.size();
    if (iconv(converter_, &in, &in_left, &next, &out_left) == static_cast<std::size_t>(-1) ||
        iconv(converter_, nullptr, nullptr, &next, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
  }

 private:
  iconv_t converter_;
};

std::string NameList(std::string_view text) {
  ToCp932 to_cp932;
  std::string names;
  int count = 0;
  for (int line_number = 1; !text.empty(); ++line_number) {
    const auto end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.starts_with('#')) continue;
    const auto converted = to_cp932.Convert(std::string(line));
    if (!converted) {
      throw std::runtime_error("line " + std::to_string(line_number) +
                               ": not valid UTF-8 or not representable in CP932");
    }
    if (++count > kMostNames) {
      throw std::runtime_error("more than " + std::to_string(kMostNames) + " names");
    }
    names += *converted + "\r\n";
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) { return sounds::BuildFile(argc, argv, NameList); }
