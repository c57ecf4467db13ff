#pragma once

#include <functional>
#include <optional>

#include "ui/backend.h"

namespace ui {

class Form;

// How big the player wants the main window: a zoom, or the whole display.
struct ViewChoice {
  int zoom = 1;
  bool full_screen = false;
  bool operator==(const ViewChoice&) const = default;
};

// The main window's zoom, with every box it opens: Ctrl + '+' and Ctrl + '-' step it between 1
// and the largest that fits the screen, Ctrl + '0' brings it back to 1, and F11 or Alt + Enter
// toggle full screen, at the largest zoom that fits the display.
class WindowView {
 public:
  explicit WindowView(Backend& backend) : backend_(backend) {}

  // The main window and the view it is to start in, before it is first shown.
  void Attach(Form& main, ViewChoice wanted);
  const ViewChoice& Choice() const { return choice_; }

  // A form whose display is known, before it is first shown: the main window takes its view then.
  // A zoom too large for the screen comes down to the largest that fits.
  void DisplayReady(Form& form);
  // In full screen the zoom follows the main window's client size.
  void ClientSizeChanged(Form& form);

  // What a key of the view's, pressed in the main window, asks for (maybe the view as it is);
  // nothing for any other event.
  std::optional<ViewChoice> ChoiceAfter(const Event& event) const;
  void Choose(ViewChoice choice);

  // The player chose anew, which is worth remembering.
  std::function<void(const ViewChoice&)> OnChange;
  // The zoom asked for did not fit the screen, and `fits` was taken.
  std::function<void(int asked, int fits)> OnZoomTooLarge;

 private:
  Size Client() const;
  void Apply();

  Backend& backend_;
  Form* main_ = nullptr;
  ViewChoice choice_;
  bool ready_ = false;
};

}  // namespace ui
