#pragma once

#include "ui/control.h"

namespace ui {

// A flat panel with a one-pixel border (TPanel with a single border and no bevel).
class TPanel : public Control {
 public:
  using Control::Control;
  bool Windowed() const override { return true; }
  void Paint(Painter& painter) override;
};

// A flat group box: a one-pixel frame with its caption cut into the top edge.
class TGroupBox : public Control {
 public:
  using Control::Control;
  bool Windowed() const override { return true; }
  void Paint(Painter& painter) override;
};

}  // namespace ui
