#pragma once

#include <cstddef>
#include <cstdint>

namespace ui::cp932 {

// Code page 932 above ASCII, as glibc converts it, written out when the program is built. A code
// decodes only where its character encodes back to it; the encoding keeps glibc's one-way mappings
// (U+301C WAVE DASH to 8160, as Linux input methods type it).

constexpr unsigned kTrailFirst = 0x40;
constexpr unsigned kTrailCount = 0xFC - kTrailFirst + 1;

inline bool IsLeadByte(unsigned b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool IsTrailByte(unsigned b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
// The row of a lead byte in kDoubleBytes.
inline std::size_t LeadRow(unsigned lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31; }
constexpr std::size_t kLeadCount = 31 + 29;

struct Encoding {
  char16_t code_point;
  std::uint16_t code;  // one byte, or lead * 256 + trail
};

// The character of each byte 0x80..0xFF; 0 where it is none on its own.
extern const char16_t kSingleBytes[0x80];
// The character of each lead and trail pair, by LeadRow and trail - kTrailFirst; 0 for none.
extern const char16_t kDoubleBytes[kLeadCount * kTrailCount];
// Every character CP932 holds above ASCII, in code point order.
extern const Encoding kEncodings[];
extern const std::size_t kEncodingCount;

}  // namespace ui::cp932
