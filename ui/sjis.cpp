#include "ui/sjis.h"

#include <iconv.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "ui/utf8.h"

namespace ui {
namespace {

constexpr char32_t kEscapeBase = 0xF700;
constexpr char32_t kEscapeLast = 0xF7FF;
constexpr char32_t kMalformed = 0xFFFFFFFF;

bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
  }
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // All of `in` converted, or empty where iconv refuses any of it.
  std::string Convert(std::string_view in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 16> out;
    char* in_next = const_cast<char*>(in.data());
    std::size_t in_left = in.size();
    char* out_next = out.data();
    std::size_t out_left = out.size();
    if (iconv(cd_, &in_next, &in_left, &out_next, &out_left) == static_cast<std::size_t>(-1) ||
        in_left != 0) {
      return {};
    }
    return std::string(out.data(), out_next);
  }

 private:
  iconv_t cd_;
};

std::string ToUtf32(char32_t cp) {
  return {static_cast<char>(cp >> 24), static_cast<char>(cp >> 16), static_cast<char>(cp >> 8),
          static_cast<char>(cp)};
}

char32_t FromUtf32(const std::string& bytes) {
  if (bytes.size() != 4) return 0;
  char32_t cp = 0;
  for (char b : bytes) cp = cp << 8 | static_cast<unsigned char>(b);
  return cp;
}

unsigned FromCp932(const std::string& bytes) {
  unsigned code = 0;
  for (char b : bytes) code = code << 8 | static_cast<unsigned char>(b);
  return code;
}

// Both directions above ASCII, taken from glibc once. A code decodes only where its character
// encodes back to it; the encode side keeps glibc's one-way mappings (U+301C WAVE DASH to 8160, as
// Linux input methods type it).
struct Tables {
  std::array<char32_t, 0x10000> decoded{};       // by byte or lead * 256 + trail; 0 = escape
  std::array<std::uint16_t, 0x10000> encoded{};  // by code point; 0 = not encodable
};

std::unique_ptr<const Tables> BuildTables() {
  auto tables = std::make_unique<Tables>();
  Iconv encoder("CP932", "UTF-32BE");
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || (cp >= kEscapeBase && cp <= kEscapeLast)) continue;
    const std::string bytes = encoder.Convert(ToUtf32(cp));
    if (bytes.size() == 1 || bytes.size() == 2) tables->encoded[cp] = FromCp932(bytes);
  }
  Iconv decoder("UTF-32BE", "CP932");
  auto decode = [&](std::string bytes) {
    const char32_t cp = FromUtf32(decoder.Convert(bytes));
    const unsigned code = FromCp932(bytes);
    if (cp >= 0x80 && cp <= 0xFFFF && tables->encoded[cp] == code) tables->decoded[code] = cp;
  };
  for (unsigned b = 0x80; b <= 0xFF; ++b) decode({static_cast<char>(b)});
  for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      if (IsTrailByte(trail)) decode({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return tables;
}

const Tables& GetTables() {
  static const std::unique_ptr<const Tables> tables = BuildTables();
  return *tables;
}

// The code point starting at `pos`, moving past it; kMalformed and one byte on when it is not a
// shortest-form UTF-8 sequence of a scalar value.
char32_t NextCodePoint(std::string_view utf8, std::size_t& pos) {
  const unsigned lead = static_cast<unsigned char>(utf8[pos++]);
  if (lead < 0x80) return lead;
  std::size_t extra;
  char32_t cp;
  char32_t least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    return kMalformed;
  }
  if (utf8.size() - pos < extra) return kMalformed;
  for (std::size_t i = 0; i < extra; ++i) {
    const unsigned next = static_cast<unsigned char>(utf8[pos + i]);
    if ((next & 0xC0) != 0x80) return kMalformed;
    cp = cp << 6 | (next & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kMalformed;
  pos += extra;
  return cp;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
  const Tables& tables = GetTables();
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
      ++i;
    } else if (IsLeadByte(b) && i + 1 < bytes.size() &&
               IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
      const unsigned trail = static_cast<unsigned char>(bytes[i + 1]);
      if (const char32_t cp = tables.decoded[b << 8 | trail]) {
        Utf8Append(out, cp);
      } else {
        // Both bytes, so the pair still reads as one character.
        Utf8Append(out, kEscapeBase + b);
        Utf8Append(out, kEscapeBase + trail);
      }
      i += 2;
    } else {
      const char32_t cp = tables.decoded[b];
      Utf8Append(out, cp ? cp : kEscapeBase + b);
      ++i;
    }
  }
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  const Tables& tables = GetTables();
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp >= kEscapeBase && cp <= kEscapeLast) {
      out += static_cast<char>(cp - kEscapeBase);
    } else if (const unsigned code = cp <= 0xFFFF ? tables.encoded[cp] : 0; code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code);
    } else if (code != 0) {
      out += static_cast<char>(code);
    } else {
      out += '?';
    }
  }
  return out;
}

bool IsCp932Encodable(char32_t cp) {
  return cp < 0x80 || (cp <= 0xFFFF && GetTables().encoded[cp]);
}

}  // namespace ui
