// Writes the CP932 tables of ui/cp932_tables.h as C++ source, from glibc's converter, so that the
// game has them without building them at every start.
#include <iconv.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ui/cp932_tables.h"

namespace {

using namespace ui::cp932;

// Owns one iconv descriptor for the life of the object. Copying is deleted because two owners
// would both close it.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // All of `in` converted, or empty where iconv refuses any of it.
  std::string Convert(std::string_view in) {
    // Back to the initial state, so that input refused by an earlier call cannot affect this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    // Room enough for the one or two bytes or the single character passed here: two bytes read as
    // two characters give 8 bytes of UTF-32.
    std::array<char, 16> out;
    // iconv's signature wants a non-const pointer, though it only reads the input.
    char* in_next = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char* out_next = out.data();
    std::size_t out_left = out.size();
    if (iconv(cd_, &in_next, &in_left, &out_next, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0)
      return {};
    return std::string(out.data(), out_next);
  }

 private:
  iconv_t cd_;
};

// Joins the bytes with the first one highest: 82 A0 gives 0x82A0. The cast stops a char above 0x7F
// from being sign-extended over the earlier bytes.
unsigned BigEndian(const std::string& bytes) {
  unsigned value = 0;
  for (char b : bytes) value = value << 8 | static_cast<unsigned char>(b);
  return value;
}

// The bytes in the order "UTF-32BE" expects: U+3042 becomes 00 00 30 42, zero bytes included.
std::string Utf32(char32_t cp) {
  return {static_cast<char>(cp >> 24), static_cast<char>(cp >> 16), static_cast<char>(cp >> 8),
          static_cast<char>(cp)};
}

void WriteArray(std::ofstream& out, const char* declaration, const std::vector<unsigned>& values) {
  out << declaration << " = {";
  for (std::size_t i = 0; i < values.size(); ++i)
    out << (i % 16 ? " " : "\n    ") << values[i] << ',';
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_cp932_tables OUTPUT.cpp\n");
    return 2;
  }
  try {
    // The private-use range U+F700..U+F7FF holds the escapes of undecodable bytes.
    std::map<char32_t, unsigned> encoded;
    Iconv encoder("CP932", "UTF-32BE");
    // ASCII gets no entry, and the range stops at U+FFFF, so what decode returns fits the char16_t
    // tables.
    for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
      if ((cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0xF700 && cp <= 0xF7FF)) continue;
      const std::string bytes = encoder.Convert(Utf32(cp));
      if (bytes.size() == 1 || bytes.size() == 2) encoded[cp] = BigEndian(bytes);
    }
    Iconv decoder("UTF-32BE", "CP932");
    // Keeps a code only if the encoder turns its character back into the same bytes. Where several
    // codes decode to one character, just the encoder's choice is kept and the others give 0.
    // Refused input and input that reads as two characters look up 0, which is never a key.
    auto decode = [&](const std::string& bytes) -> unsigned {
      const std::string utf32 = decoder.Convert(bytes);
      const char32_t cp = utf32.size() == 4 ? BigEndian(utf32) : 0;
      const auto back = encoded.find(cp);
      return back != encoded.end() && back->second == BigEndian(bytes) ? cp : 0;
    };
    // Zero-filled, so pairs the loops skip read as having no character.
    std::vector<unsigned> single, doubles(kLeadCount * kTrailCount);
    for (unsigned b = 0x80; b <= 0xFF; ++b) single.push_back(decode({static_cast<char>(b)}));
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsLeadByte(lead)) continue;
      for (unsigned trail = kTrailFirst; trail <= 0xFC; ++trail) {
        // One row of kTrailCount cells per lead byte; kTrailFirst is column 0.
        if (IsTrailByte(trail))
          doubles[LeadRow(lead) * kTrailCount + trail - kTrailFirst] =
              decode({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
    std::ofstream out(argv[1], std::ios::trunc);
    out << "// Written by make_cp932_tables at build time.\n#include \"ui/cp932_tables.h\"\n\n"
           "namespace ui::cp932 {\n\n";
    WriteArray(out, "const char16_t kSingleBytes[0x80]", single);
    WriteArray(out, "const char16_t kDoubleBytes[kLeadCount * kTrailCount]", doubles);
    out << "const Encoding kEncodings[] = {";
    std::size_t i = 0;
    // The map iterates in ascending order, so kEncodings comes out sorted by character.
    for (const auto& [cp, code] : encoded)
      out << (i++ % 8 ? " " : "\n    ") << '{' << static_cast<unsigned>(cp) << ", " << code << "},";
    out << "\n};\nconst std::size_t kEncodingCount = " << encoded.size()
        << ";\n\n}  // namespace ui::cp932\n";
    // Closed before the test, so that a failure to flush the last bytes is reported too.
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_cp932_tables: %s\n", e.what());
    return 1;
  }
}
