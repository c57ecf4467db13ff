#pragma once

#include "ui/message_catalogue.h"

namespace ui {

// The text the player reads for one of the game's own texts. The game's Japanese is the message
// id, so with Japanese chosen, or an entry missing from the catalogue, the id itself comes back.
// The pointer lives until another catalogue is chosen.
const char* Tr(const char* msgid);

// From now on Tr reads this catalogue; an empty one gives the game's own texts again. Chosen once
// at start, before any text is drawn (and by tests between games).
void UseCatalogue(MessageCatalogue catalogue);

}  // namespace ui
