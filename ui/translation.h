#pragma once

namespace ui {

// The text the player reads for one of the game's own texts. The game's Japanese is the message
// id, so with Japanese chosen, or an entry missing from the catalogue, the id itself comes back.
// The pointer lives as long as the program.
const char* Tr(const char* msgid);

}  // namespace ui
