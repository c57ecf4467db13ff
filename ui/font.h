#pragma once

#include <string>

#include "ui/color.h"

namespace ui {

// A font as the layout names it: a face name, a character height in pixels, styles and colour.
struct TFont {
  std::string name = "ＭＳ Ｐゴシック";
  int height = 16;
  bool bold = false;
  bool italic = false;
  TColor color = clBlack;
  bool operator==(const TFont&) const = default;
};

}  // namespace ui
