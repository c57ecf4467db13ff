/*
 * Splits a caption into lines, measures them for AutoSize and draws them row by row inside the
 * label's rectangle, aligned and fitted as set.
 */
#include "ui/label.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/text_layout.h"

namespace ui {

void TLabel::SetFit(LineFit fit) {
  if (fit == fit_) return;
  fit_ = fit;
  Invalidate();
}

void TLabel::CaptionChanged() {
  if (AutoSize) {
    TextRenderer& text = OwnerForm()->App().backend().Text();
    auto lines = LayoutLines(text, Font(), Caption(), 0, false);
    int w = 0;
    for (const auto& line : lines) w = std::max(w, text.TextWidth(Font(), line));
    SetBounds({Left(), Top(), w, static_cast<int>(lines.size()) * text.LineHeight(Font())});
  }
  Invalidate();
}

void TLabel::Paint(Painter& painter) {
  Rect r = FormRect();
  if (!Transparent) painter.FillRect(r, Color());
  TextRenderer& text = painter.text();
  int line_height = text.LineHeight(Font());
  int y = r.top;
  for (auto line : LayoutLines(text, Font(), Caption(), r.width, fit_ == LineFit::Wrap)) {
    // A row that starts above the bottom edge is still drawn: at height 20 with rows of 12, those
    // at 0 and 12 are, 24 is not.
    if (y >= r.bottom()) break;
    if (fit_ == LineFit::Keep) line = KeptInWidth(text, Font(), line, r.width);
    int w = text.TextWidth(Font(), line);
    if (fit_ == LineFit::Keep) w = std::min(w, r.width);
    int x = Align == Alignment::Left    ? r.left
            : Align == Alignment::Right ? r.right() - w
                                        : r.left + (r.width - w) / 2;
    painter.DrawText(Font(), line, x, y, w);
    y += line_height;
  }
}

}  // namespace ui
