#include <emscripten.h>

#include "ui/translation.h"

// One of the page's own words (web/page_words.js) in the language the game chose as it started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moss_page_word(const char* msgid) {
  return ui::Tr(msgid);
}
