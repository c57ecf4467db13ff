#pragma once

#include <string>

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

class TButton;
class TLabel;

// The modal boxes: a text with OK (also the error box), or with Yes and No.
class MessageBoxForm : public Form {
 public:
  enum class Kind { Ok, YesNo, Error };
  MessageBoxForm(Application& app, const std::string& caption, const std::string& text, Kind kind);

  Kind BoxKind() const { return kind_; }
  const std::string& Text() const { return text_; }
  ModalResult Result() const { return result_; }
  void Answer(ModalResult result);
  // What a box closed without an answer (Escape, the window's close button) says: the answer that
  // changes nothing.
  ModalResult CancelResult() const {
    return kind_ == Kind::YesNo ? ModalResult::No : ModalResult::Ok;
  }

 private:
  Kind kind_;
  std::string text_;
  ModalResult result_ = ModalResult::None;
};

}  // namespace ui
