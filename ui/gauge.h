#pragma once

#include "ui/control.h"

namespace ui {

// A horizontal bar showing Progress of MinValue..MaxValue.
class TGauge : public Control {
 public:
  using Control::Control;

  TColor ForeColor = clBlack;
  TColor BackColor = clWhite;
  bool Border = false;

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  int Progress() const { return progress_; }
  // Stores the value clamped into MinValue..MaxValue.
  void SetProgress(int value);
  // Lowers a progress above the new maximum; a maximum below the minimum is refused.
  void SetMaxValue(int value);

  // Width in pixels of the filled part.
  int BarWidth() const;
  void Paint(Painter& painter) override;

 private:
  void Changed(int old_bar);
  Rect Inner() const;

  int min_ = 0;
  int max_ = 100;
  int progress_ = 30;
};

}  // namespace ui
