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

 private:
  Kind kind_;
  std::string text_;
  ModalResult result_ = ModalResult::None;
};

}  // namespace ui
