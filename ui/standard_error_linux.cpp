/*
 * Sends a fatal error's text to standard error and drops its title.
 */
#include <cstdio>

#include "ui/standard_error.h"

namespace ui {

void KeepStandardError() {}

void ReportFatalError(const std::string&, const std::string& text) {
  std::fprintf(stderr, "moss_reef: %s\n", text.c_str());
}

}  // namespace ui
