#pragma once

#include "ui/control.h"

namespace ui {

enum class Alignment { Left, Right, Center };

// What a line of the caption wider than the label becomes.
enum class LineFit {
  Cut,   // it runs past the edge, which cuts it
  Wrap,  // it breaks into as many lines as it needs (word wrap)
  Keep,  // it keeps its one row: drawn narrower, and past the narrowest cut with an ellipsis
};

// A drawn text on its own background colour, cut at its bounds.
class TLabel : public Control {
 public:
  using Control::Control;

  Alignment Align = Alignment::Left;
  bool Transparent = false;
  // Sizes the label to its text whenever the caption changes.
  bool AutoSize = false;

  LineFit Fit() const { return fit_; }
  void SetFit(LineFit fit);

  void Paint(Painter& painter) override;

 protected:
  void CaptionChanged() override;

 private:
  LineFit fit_ = LineFit::Cut;
};

}  // namespace ui
