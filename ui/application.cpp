#include "ui/application.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "ui/errors.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/timer.h"
#include "ui/translation.h"

namespace ui {

namespace {
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
}

Application::Application(Backend& backend) : backend_(backend) {}

void Application::Run(Form& main) {
  main.Show();
  RunUntil(kForever, [&] { return main.Closed(); });
}

bool Application::HandleNextEvent() {
  Event event;
  if (!deferred_closes_.empty() && modal_.empty()) {
    event = deferred_closes_.front();
    deferred_closes_.erase(deferred_closes_.begin());
  } else if (!backend_.PollEvent(event)) {
    return false;
  }
  Form* form = FindForm(event.window);
  if (!form) return true;
  WakeTimers();
  bool input = event.type != Event::Type::Exposed;
  // A modal box takes all input; the windows under it take none. A request to close one of them
  // (the end of the session, say) waits for the box, so that closing still saves.
  if (input && !modal_.empty() && form != modal_.back()) {
    if (event.type == Event::Type::CloseRequest) {
      deferred_closes_.push_back(event);
      if (event.forced) GiveWayToTheEnd();
    }
    return true;
  }
  // The view's keys, which reach the main window only while no box is open.
  if (auto view = view_.ChoiceAfter(event)) {
    Guard([&] { view_.Choose(*view); });
    return true;
  }
  Guard([&] { form->Dispatch(event); });
  AfterHandler();
  return true;
}

void Application::AfterHandler() {
  if (modal_.empty() && AfterEachHandler) Guard(AfterEachHandler);
}

void Application::Idle() {
  std::int64_t now = Now();
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    TTimer* timer = timers_[i];
    if (!timer->enabled_ || timer->resting_ || now < timer->due_ms_) continue;
    timer->due_ms_ = now + std::max(1, timer->Interval);
    if (timer->OnTimer) Guard(timer->OnTimer);
    timer->resting_ = timer->MayRest && timer->MayRest();
    AfterHandler();
  }
  for (std::size_t i = 0; i < forms_.size(); ++i) forms_[i]->Update();
}

void Application::Sleep(int ms) {
  backend_.Sleep(ms);
  WakeTimers();
}

void Application::WakeTimers() {
  const std::int64_t now = Now();
  for (TTimer* timer : timers_) {
    if (!timer->resting_) continue;
    timer->resting_ = false;
    // The ticks it skipped would have come one interval after another; the next is the first of
    // them not yet past, and a tick due just now waits, as it would have, for what woke it.
    const std::int64_t interval = std::max(1, timer->Interval);
    if (timer->due_ms_ < now)
      timer->due_ms_ += (now - timer->due_ms_ + interval - 1) / interval * interval;
  }
}

std::int64_t Application::NextDeadline(std::int64_t limit) {
  for (TTimer* timer : timers_)
    if (timer->enabled_ && !timer->resting_) limit = std::min(limit, timer->due_ms_);
  return limit;
}

void Application::WaitForWork(std::int64_t limit) { backend_.WaitEvent(NextDeadline(limit)); }

ModalResult Application::RunModal(Form& box) {
  if (ending_) {
    GiveWay(box);
  } else {
    // Above the box it was opened from, or the program's first window; never hidden behind it.
    if (Form* owner = modal_.empty() ? forms_.front() : modal_.back(); owner != &box)
      backend_.KeepAbove(box.Window(), owner->Window());
    modal_.push_back(&box);
    box.Show();
    RunUntil(kForever, [&] { return box.Closed(); });
    modal_.pop_back();
  }
  // The handler that opened the box goes on, with what the box's answer did.
  WakeTimers();
  auto* message_box = dynamic_cast<MessageBoxForm*>(&box);
  return message_box ? message_box->Result() : ModalResult::None;
}

MessageBoxForm* Application::ActiveBox() const {
  return modal_.empty() ? nullptr : dynamic_cast<MessageBoxForm*>(modal_.back());
}

void Application::ShowMessage(const std::string& text) {
  MessageBoxForm box(*this, Title, text, MessageBoxForm::Kind::Ok);
  RunModal(box);
}

ModalResult Application::MessageDlgYesNo(const std::string& text) {
  // TRANSLATORS: the title of a question's box.
  MessageBoxForm box(*this, Tr("確認"), text, MessageBoxForm::Kind::YesNo);
  return RunModal(box);
}

void Application::ShowException(const std::exception& error) {
  MessageBoxForm box(*this, Title, error.what(), MessageBoxForm::Kind::Error);
  RunModal(box);
}

void Application::GiveWayToTheEnd() {
  ending_ = true;
  for (Form* box : modal_) GiveWay(*box);
}

void Application::GiveWay(Form& box) {
  // Nobody will read it now, so the error goes where a terminal or the session log keeps it.
  if (auto* message_box = dynamic_cast<MessageBoxForm*>(&box);
      message_box && message_box->BoxKind() == MessageBoxForm::Kind::Error)
    std::fprintf(stderr, "%s\n", ForConsole(message_box->Text()).c_str());
  box.Close();
}

void Application::Register(Form* form) { forms_.push_back(form); }

void Application::Unregister(Form* form) { std::erase(forms_, form); }

void Application::Register(TTimer* timer) { timers_.push_back(timer); }

void Application::Unregister(TTimer* timer) { std::erase(timers_, timer); }

void Application::TimerEnabled(TTimer* timer) {
  timer->resting_ = false;
  timer->due_ms_ = Now() + std::max(1, timer->Interval);
}

Form* Application::FindForm(WindowId window) {
  for (Form* form : forms_)
    if (form->Window() == window) return form;
  return nullptr;
}

TTimer::TTimer(Application& app) : app_(app) { app_.Register(this); }

TTimer::~TTimer() { app_.Unregister(this); }

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) app_.TimerEnabled(this);
}

}  // namespace ui
