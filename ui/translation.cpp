/*
 * Looks texts up in one shared catalogue, built on first use, so Tr may run before UseCatalogue.
 */
#include "ui/translation.h"

#include <utility>

namespace ui {

namespace {

MessageCatalogue& Chosen() {
  static MessageCatalogue catalogue;
  return catalogue;
}

}  // namespace

const char* Tr(const char* msgid) {
  const char* translation = Chosen().Find(msgid);
  return translation ? translation : msgid;
}

void UseCatalogue(MessageCatalogue catalogue) { Chosen() = std::move(catalogue); }

}  // namespace ui
