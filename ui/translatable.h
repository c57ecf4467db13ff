#pragma once

namespace ui {

// Marks one of the game's texts for the catalogue where a table keeps it; the code that shows it
// passes it through Tr then.
constexpr const char* Translatable(const char* msgid) { return msgid; }

}  // namespace ui
