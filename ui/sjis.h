#pragma once

#include <string>
#include <string_view>

namespace ui {

// Code page 932 (Shift-JIS as Windows has it) to and from UTF-8.
//
// A decode followed by an encode gives back every byte string unchanged. Bytes that are not valid
// CP932, and the duplicate codes whose character encodes to another code (the NEC and IBM
// extensions), decode to escapes: U+F700 + byte, one per byte, so U+F740..U+F7FF. An encode turns
// any code point of U+F700..U+F7FF back into that byte. A character CP932 cannot hold becomes '?',
// as does each byte of malformed UTF-8.
std::string Cp932ToUtf8(std::string_view bytes);
std::string Utf8ToCp932(std::string_view utf8);

// Whether a character is stored as itself; false for the escapes.
bool IsCp932Encodable(char32_t cp);

}  // namespace ui
