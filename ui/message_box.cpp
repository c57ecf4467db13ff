/*
 * Builds a modal box around its text: the text is broken into lines and measured first, then the
 * client area is sized to it, and the label and buttons are placed inside. Each button's click
 * goes through Answer, which stores the result and closes the form. OnClose fills in the
 * cancelling result when the form closes without an answer.
 */
#include "ui/message_box.h"

#include <algorithm>

#include "ui/button.h"
#include "ui/label.h"
#include "ui/text_layout.h"
#include "ui/translation.h"

namespace ui {

namespace {
constexpr int kMargin = 16;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 8;
constexpr int kMaxTextWidth = 440;

TFont BoxFont() { return TFont{"ＭＳ Ｐゴシック", 12, false, false, clBlack}; }
}  // namespace

MessageBoxForm::MessageBoxForm(Application& app, const std::string& caption,
                               const std::string& text, Kind kind)
    : Form(app, "MessageBox", 1, 1), kind_(kind), text_(text) {
  DialogKeys = true;
  // Answer has set result_ before this runs, so only an unanswered close falls back to
  // CancelResult.
  OnClose = [this] {
    if (result_ == ModalResult::None) result_ = CancelResult();
  };
  SetColor(clBtnFace);
  SetFont(BoxFont());
  SetCaption(caption);

  TextRenderer& renderer = app.backend().Text();
  // Where boxes are drawn inside the game, the lines break so that the box fits on it.
  int max_text_width = kMaxTextWidth;
  // A limit 320 wide leaves 320 - 32 = 288 for text; the lower bound of 1 keeps a tiny limit from
  // giving a width of zero or less.
  if (const auto limit = app.backend().BoxLimit())
    max_text_width = std::clamp(limit->width - 2 * kMargin, 1, kMaxTextWidth);
  auto lines = LayoutLines(renderer, BoxFont(), text, max_text_width, true);
  int text_width = 0;
  for (const auto& line : lines)
    text_width = std::max(text_width, renderer.TextWidth(BoxFont(), line));
  int text_height = static_cast<int>(lines.size()) * renderer.LineHeight(BoxFont());

  int buttons = kind == Kind::YesNo ? 2 : 1;
  // Two buttons need 2 * 88 + 8 = 184, so a question is at least 216 wide, however short its text.
  int row_width = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
  int width = std::max(text_width, row_width) + 2 * kMargin;
  int height = kMargin + text_height + kMargin + kButtonHeight + kMargin;
  SetClientSize(width, height);

  auto* label = Make<TLabel>(this, "Text", Rect{kMargin, kMargin, text_width, text_height});
  label->SetFit(LineFit::Wrap);
  label->SetCaption(text);

  int x = (width - row_width) / 2;
  int y = height - kMargin - kButtonHeight;
  auto add_button = [&](const char* name, const char* caption_text, ModalResult result) {
    auto* button = Make<TButton>(this, name, Rect{x, y, kButtonWidth, kButtonHeight});
    button->SetCaption(caption_text);
    button->TabOrder = static_cast<int>(Children().size());
    // result is captured by value, because the click comes after add_button's parameters are gone.
    button->OnClick = [this, result] { Answer(result); };
    x += kButtonWidth + kButtonGap;
    return button;
  };
  TButton* first = kind == Kind::YesNo ? add_button("Yes", Tr("はい(&Y)"), ModalResult::Yes)
                                       : add_button("OK", Tr("OK"), ModalResult::Ok);
  if (kind == Kind::YesNo) add_button("No", Tr("いいえ(&N)"), ModalResult::No);
  SetFocusedControl(first);
  // A question closed by the window manager must not take the risk it asks about.
  if (kind == Kind::YesNo) app.backend().WithoutCloseButton(Window());
}

void MessageBoxForm::Answer(ModalResult result) {
  result_ = result;
  Close();
}

}  // namespace ui
