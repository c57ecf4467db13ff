#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ui/backend.h"
#include "ui/window_view.h"

namespace ui {

class Form;
class TTimer;
class MessageBoxForm;

enum class ModalResult { None, Ok, Yes, No };

// The message loop: one event at a time to its handler; timers and repaints when idle.
class Application {
 public:
  explicit Application(Backend& backend);
  Backend& backend() { return backend_; }
  // The main window's zoom and full screen; its keys do nothing while a modal box is open.
  WindowView& View() { return view_; }

  // Names the program and captions the boxes with one OK button.
  std::string Title;
  // Runs after each handler of an event or a timer that no box was open around; its errors are
  // shown as a handler's are.
  std::function<void()> AfterEachHandler;

  void Run(Form& main);
  // Dispatches one queued event; false when the queue is empty.
  bool HandleNextEvent();
  // Fires due timers and repaints dirty forms.
  void Idle();
  // Runs the loop, waiting for events, until the clock reaches deadline_ms or done() holds.
  template <class Done>
  void RunUntil(std::int64_t deadline_ms, Done done);

  // Shows the box until it is answered. Once a forced close has come (the program must end), every
  // box gives way at once: a question as No, anything else as OK.
  ModalResult RunModal(Form& box);
  MessageBoxForm* ActiveBox() const;
  void ShowMessage(const std::string& text);
  ModalResult MessageDlgYesNo(const std::string& text);
  // The error box for an exception that leaves a handler.
  void ShowException(const std::exception& error);
  // Runs fn; an exception leaving it is shown in the error box.
  template <class Fn>
  void Guard(Fn&& fn);

  std::int64_t Now() { return backend_.NowMs(); }
  void Sleep(int ms);

  void Register(Form* form);
  void Unregister(Form* form);
  void Register(TTimer* timer);
  void Unregister(TTimer* timer);
  void TimerEnabled(TTimer* timer);

 private:
  // Something may have changed what a resting timer watches.
  void WakeTimers();
  void AfterHandler();
  std::int64_t NextDeadline(std::int64_t limit);
  void WaitForWork(std::int64_t limit);
  Form* FindForm(WindowId window);
  void GiveWayToTheEnd();
  void GiveWay(Form& box);

  Backend& backend_;
  WindowView view_{backend_};
  std::vector<Form*> forms_;
  std::vector<TTimer*> timers_;
  std::vector<Form*> modal_;
  std::vector<Event> deferred_closes_;
  bool ending_ = false;
};

template <class Fn>
void Application::Guard(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

template <class Done>
void Application::RunUntil(std::int64_t deadline_ms, Done done) {
  while (!done() && Now() < deadline_ms) {
    if (HandleNextEvent()) continue;
    Idle();
    if (done()) break;
    WaitForWork(deadline_ms);
  }
}

}  // namespace ui
