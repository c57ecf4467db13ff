#pragma once

#include <cstdint>
#include <string>

namespace ui {

// The name Windows gives a language identifier ("en-GB" for 0x0809); empty for one it does not
// know.
std::string LanguageIdName(std::uint16_t language_id);

}  // namespace ui
