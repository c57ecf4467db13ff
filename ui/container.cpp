/*
 * Paints the containers' background, border and caption, each over the one before.
 */
#include "ui/container.h"

namespace ui {

void TPanel::Paint(Painter& painter) {
  Rect r = FormRect();
  painter.FillRect(r, Color());
  painter.FrameRect(r, clBlack);
}

void TGroupBox::Paint(Painter& painter) {
  Rect r = FormRect();
  painter.FillRect(r, Color());
  TextRenderer& text = painter.text();
  int h = text.LineHeight(Font());
  // The frame starts half a text line down, at 6 for a line height of 12, so the caption straddles
  // it.
  painter.FrameRect({r.left, r.top + h / 2, r.width, r.height - h / 2}, clBlack);
  if (Caption().empty()) return;
  int w = text.TextWidth(Font(), Caption());
  painter.FillRect({r.left + 6, r.top, w + 4, h}, Color());
  painter.DrawText(Font(), Caption(), r.left + 8, r.top);
}

}  // namespace ui
