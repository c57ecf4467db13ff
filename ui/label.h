#pragma once

#include "ui/control.h"

namespace ui {

enum class Alignment { Left, Right, Center };

// A drawn text on its own background colour, cut at its bounds.
class TLabel : public Control {
 public:
  using Control::Control;

  bool WordWrap = false;
  Alignment Align = Alignment::Left;
  bool Transparent = false;
  // Sizes the label to its text whenever the caption changes.
  bool AutoSize = false;

  void Paint(Painter& painter) override;

 protected:
  void CaptionChanged() override;
};

}  // namespace ui
