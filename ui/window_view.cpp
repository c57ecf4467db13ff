/*
 * Keeps the main window's chosen view and turns it into a scale for the backend. Attach must come
 * first; the choice then waits until DisplayReady, when the screen can be measured. After that
 * ChoiceAfter works out what a key asks for without changing anything, and Choose stores and
 * applies it.
 */
#include "ui/window_view.h"

#include "ui/form.h"
#include "ui/zoom.h"

namespace ui {

void WindowView::Attach(Form& main, ViewChoice wanted) {
  main_ = &main;
  choice_ = wanted;
  ready_ = false;
}

Size WindowView::Client() const { return {main_->Width(), main_->Height()}; }

void WindowView::DisplayReady(Form& form) {
  // Only the first call for the main window counts; other forms leave the view alone.
  if (&form != main_ || ready_) return;
  ready_ = true;
  const int fits = LargestZoom(Client(), backend_.MainScreen());
  if (choice_.zoom > fits) {
    const int asked = choice_.zoom;
    choice_.zoom = fits;
    if (OnZoomTooLarge) OnZoomTooLarge(asked, fits);
  }
  // At zoom 1 the window stays as it was made.
  if (choice_ != ViewChoice{}) Apply();
}

void WindowView::ClientSizeChanged(Form& form) {
  if (&form == main_ && ready_ && choice_.full_screen) Apply();
}

std::optional<ViewChoice> WindowView::ChoiceAfter(const Event& event) const {
  if (!ready_ || event.type != Event::Type::KeyDown || event.window != main_->Window())
    return std::nullopt;
  ViewChoice next = choice_;
  if ((event.key == Key::F11 && !event.ctrl && !event.alt) ||
      (event.key == Key::Enter && event.alt && !event.ctrl)) {
    next.full_screen = !next.full_screen;
    return next;
  }
  if (!event.ctrl || event.alt) return std::nullopt;
  switch (event.key) {
    case Key::Plus:
      // In full screen or at the limit the choice comes back unchanged rather than as nullopt, so
      // the key still counts as the view's.
      if (!next.full_screen && next.zoom < LargestZoom(Client(), backend_.MainScreen()))
        ++next.zoom;
      return next;
    case Key::Minus:
      if (!next.full_screen && next.zoom > 1) --next.zoom;
      return next;
    case Key::Zero:
      if (!next.full_screen) next.zoom = 1;
      return next;
    default:
      return std::nullopt;
  }
}

void WindowView::Choose(ViewChoice choice) {
  if (choice == choice_) return;
  choice_ = choice;
  Apply();
  if (OnChange) OnChange(choice_);
}

void WindowView::Apply() {
  const Screen screen = backend_.MainScreen();
  // The stored zoom is left untouched in full screen, so leaving it restores the earlier size.
  const int zoom = choice_.full_screen ? FullScreenZoom(Client(), screen) : choice_.zoom;
  backend_.SetView(screen.scale * zoom, choice_.full_screen);
}

}  // namespace ui
