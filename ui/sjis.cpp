/*
 * Converts text between CP932 bytes and UTF-8, one character at a time and with no state kept
 * between calls. Decoding indexes the cp932 tables directly by byte or byte pair, and turns bytes
 * whose entry is 0 into escapes. Encoding parses the UTF-8 strictly, undoes escapes first and
 * looks up the remaining non-ASCII characters in a table by code point.
 */
#include "ui/sjis.h"

#include <algorithm>
#include <cstddef>

#include "ui/cp932_tables.h"
#include "ui/utf8.h"

namespace ui {
namespace {

using cp932::IsLeadByte;
using cp932::IsTrailByte;

constexpr char32_t kEscapeBase = 0xF700;
constexpr char32_t kEscapeLast = 0xF7FF;
constexpr char32_t kMalformed = 0xFFFFFFFF;

char32_t DecodePair(unsigned lead, unsigned trail) {
  // One row per lead byte, one column per trail byte counted from kTrailFirst; callers take 0 as
  // no character.
  return cp932::kDoubleBytes[cp932::LeadRow(lead) * cp932::kTrailCount + trail -
                             cp932::kTrailFirst];
}

// The code of a character above ASCII; 0 when CP932 has none.
unsigned Encode(char32_t cp) {
  if (cp > 0xFFFF) return 0;
  const cp932::Encoding* end = cp932::kEncodings + cp932::kEncodingCount;
  // The search relies on kEncodings being sorted by code point. It stops at the first entry not
  // below cp, which may be another character, hence the equality test.
  const cp932::Encoding* found =
      std::lower_bound(cp932::kEncodings, end, cp,
                       [](const cp932::Encoding& e, char32_t c) { return e.code_point < c; });
  return found != end && found->code_point == cp ? found->code : 0;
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
  // On failure pos stays just past the lead, so the bytes after it are read afresh: a final E3 81
  // fails twice and encodes as two question marks.
  if (utf8.size() - pos < extra) return kMalformed;
  for (std::size_t i = 0; i < extra; ++i) {
    const unsigned next = static_cast<unsigned char>(utf8[pos + i]);
    if ((next & 0xC0) != 0x80) return kMalformed;
    cp = cp << 6 | (next & 0x3F);
  }
  // Refuses overlong forms the lead byte alone does not reveal: E0 80 80 gives 0, below its least
  // of 0x800.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kMalformed;
  pos += extra;
  return cp;
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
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
      if (const char32_t cp = DecodePair(b, trail)) {
        Utf8Append(out, cp);
      } else {
        // Both bytes, so the pair still reads as one character.
        Utf8Append(out, kEscapeBase + b);
        Utf8Append(out, kEscapeBase + trail);
      }
      i += 2;
    } else {
      // A lead byte without a valid trail also lands here; only that byte is consumed, and the
      // next is decoded on its own.
      const char32_t cp = cp932::kSingleBytes[b - 0x80];
      Utf8Append(out, cp ? cp : kEscapeBase + b);
      ++i;
    }
  }
  return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp >= kEscapeBase && cp <= kEscapeLast) {
      out += static_cast<char>(cp - kEscapeBase);
    } else if (const unsigned code = Encode(cp); code > 0xFF) {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code);
    } else if (code != 0) {
      out += static_cast<char>(code);
    } else {
      // kMalformed ends here too: it is above 0xFFFF, so Encode gives 0.
      out += '?';
    }
  }
  return out;
}

bool IsCp932Encodable(char32_t cp) { return cp < 0x80 || Encode(cp) != 0; }

}  // namespace ui
