/*
 * Runs the game's form on a test backend with a virtual clock and a temporary folder for its
 * files. Input becomes events that the backend queues or schedules, and the application's loop
 * handles them when a test runs it. Answers to modal boxes wait in a queue of their own: when the
 * loop waits with a new box open, the box is recorded and takes the front answer. A scripted
 * answer must therefore be queued before the step that opens its box.
 */
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>

namespace test_support {

GameHarness::GameHarness(ui::TextRenderer* text, int scale,
                         const std::filesystem::path& player_folder)
    : backend(text), app(backend) {
  backend.scale = backend.screen.scale = scale;
  std::filesystem::create_directories(dir.path() / "cg");
  std::filesystem::create_directories(dir.path() / "dat");
  app.Title = "ころも";
  auto recorder = std::make_unique<RecordingAudioOutput>([this] { return backend.NowMs(); });
  // The form takes over the recorder below, so the plain pointer is taken first; it does not own
  // the recorder.
  audio = recorder.get();
  form = std::make_unique<game::TForm1>(
      app, vars, random, std::move(recorder),
      player_folder.empty() ? game::GameFolders{dir.path(), dir.path() / "dat", false, {}}
                            : game::GameFolders{dir.path(), player_folder, true, {}});
  backend.on_wait = [this] { OnWait(); };
}

void GameHarness::AddPicture(const std::string& name, ui::TColor color, int width, int height) {
  WriteBmp(dir.path() / "cg" / name, width, height, [color](int, int) { return color; });
}

void GameHarness::AddSound(const std::string& name, int ms) {
  WriteWav(dir.path() / "dat" / name, ms);
}

void GameHarness::Click(ui::Control* control) {
  QueueClick(control, backend.NowMs());
  HandleQueued();
}

void GameHarness::QueueClose(std::int64_t time, bool forced) {
  ui::Event event;
  event.window = form->Window();
  event.type = ui::Event::Type::CloseRequest;
  event.forced = forced;
  backend.Schedule(time, event);
}

void GameHarness::QueueClick(ui::Control* control, std::int64_t time) {
  ui::Rect r = control->FormRect();
  ui::Event event;
  event.window = form->Window();
  // Halves round down: a control at left 10 with width 25 is pressed at x = 22.
  event.pos = {r.left + r.width / 2, r.top + r.height / 2};
  event.type = ui::Event::Type::MouseDown;
  backend.Schedule(time, event);
  event.type = ui::Event::Type::MouseUp;
  backend.Schedule(time, event);
}

void GameHarness::Press(ui::Key key, bool shift) {
  ui::Event event;
  event.window = app.ActiveBox() ? app.ActiveBox()->Window() : form->Window();
  event.key = key;
  event.shift = shift;
  event.type = ui::Event::Type::KeyDown;
  backend.Push(event);
  event.type = ui::Event::Type::KeyUp;
  backend.Push(event);
  HandleQueued();
}

void GameHarness::HandleQueued() {
  while (app.HandleNextEvent()) {
  }
}

void GameHarness::RunFor(int ms) {
  // The condition is never true, so it cannot end the run before the deadline.
  app.RunUntil(backend.NowMs() + ms, [] { return false; });
}

void GameHarness::Answer(ui::ModalResult result, int after_ms) {
  ui::Event event;
  event.type = ui::Event::Type::KeyDown;
  // Every result but Yes and No is sent as Enter.
  event.key = result == ui::ModalResult::Yes  ? ui::Key::Y
              : result == ui::ModalResult::No ? ui::Key::N
                                              : ui::Key::Enter;
  answers_.emplace_back(event, after_ms);
}

void GameHarness::Leave(Unanswered how, int after_ms) {
  ui::Event event;
  event.type = how == Unanswered::Escape ? ui::Event::Type::KeyDown : ui::Event::Type::CloseRequest;
  event.key = how == Unanswered::Escape ? ui::Key::Escape : ui::Key::None;
  answers_.emplace_back(event, after_ms);
}

std::vector<std::string> GameHarness::SoundFiles() const {
  std::vector<std::string> files;
  for (const auto& sound : audio->Sounds()) files.push_back(sound.file);
  return files;
}

// A box waits for its answer: note it once, then send what is scripted when its time comes.
void GameHarness::OnWait() {
  ui::MessageBoxForm* box = app.ActiveBox();
  // One box can see several waits; remembering its window keeps it from using up a second answer.
  if (!box || box->Window() == answered_window_) return;
  answered_window_ = box->Window();
  const TestBackend::Window& window = backend.windows[box->Window()];
  boxes.push_back({box->Caption(), box->Text(), box->BoxKind(), backend.NowMs(),
                   window.close_button, window.owner == form->Window()});
  // The default joins the queue only when no scripted answer is left.
  if (answers_.empty() && answer_every_box) Answer(*answer_every_box);
  if (answers_.empty()) {
    ADD_FAILURE() << "a box nobody answers: " << box->Text();
    // The test has failed by now, but OK is still sent so that the run does not hang on the box.
    Answer(ui::ModalResult::Ok);
  }
  auto [event, after_ms] = answers_.front();
  answers_.pop_front();
  event.window = box->Window();
  // The delay counts from this first wait: a box met at 1000 with after_ms 200 gets its event at
  // 1200.
  backend.Schedule(backend.NowMs() + after_ms, event);
}

}  // namespace test_support
