/*
 * Draws a horizontal bar filled in proportion to progress_. Both setters take BarWidth before they
 * change a value and hand it to Changed, which compares it with the new width.
 */
#include "ui/gauge.h"

#include <algorithm>
#include <stdexcept>

namespace ui {

Rect TGauge::Inner() const {
  Rect r = FormRect();
  return Border ? Rect{r.left + 1, r.top + 1, r.width - 2, r.height - 2} : r;
}

int TGauge::BarWidth() const {
  long long span = static_cast<long long>(max_) - min_;
  if (span <= 0) return 0;
  // Worked out in long long so the product does not overflow an int. With 0 to 100, progress 30
  // and 200 pixels inside, the bar is 60 wide.
  return static_cast<int>(Inner().width * (static_cast<long long>(progress_) - min_) / span);
}

void TGauge::SetProgress(int value) {
  int old_bar = BarWidth();
  progress_ = std::clamp(value, min_, std::max(min_, max_));
  Changed(old_bar);
}

void TGauge::SetMaxValue(int value) {
  if (value < min_) throw std::invalid_argument("gauge maximum below its minimum");
  int old_bar = BarWidth();
  max_ = value;
  progress_ = std::min(progress_, max_);
  Changed(old_bar);
}

// Only a change of the shown fraction repaints, so the steady refresh causes no flicker.
void TGauge::Changed(int old_bar) {
  if (BarWidth() != old_bar) Invalidate();
}

void TGauge::Paint(Painter& painter) {
  Rect r = FormRect();
  if (Border) painter.FrameRect(r, clBlack);
  Rect inner = Inner();
  painter.FillRect(inner, BackColor);
  painter.FillRect({inner.left, inner.top, BarWidth(), inner.height}, ForeColor);
}

}  // namespace ui
