#include "ui/translation.h"

namespace ui {

const char* Tr(const char* msgid) { return msgid; }

}  // namespace ui
