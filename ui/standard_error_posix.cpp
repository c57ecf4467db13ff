#include "ui/standard_error.h"

namespace ui {

void KeepStandardError() {}

}  // namespace ui
