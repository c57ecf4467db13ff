#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "tests/support/fixture_files.h"
#include "tests/support/recording_audio_output.h"
#include "tests/support/scripted_random.h"
#include "tests/support/test_backend.h"
#include "ui/message_box.h"

namespace test_support {

// The real TForm1 on the test backends, in a program folder of its own with small fixture
// pictures and sounds.
class GameHarness {
 public:
  struct Box {
    std::string caption;
    std::string text;
    ui::MessageBoxForm::Kind kind;
    std::int64_t time;
    bool close_button;
    bool above_the_game;
  };

  // At a scale above 1 the form paints as on a high-resolution screen. With a player folder the
  // game is installed: its data stays in dir, its saves go there.
  explicit GameHarness(ui::TextRenderer* text = nullptr, int scale = 1,
                       const std::filesystem::path& player_folder = {});

  // Fixtures: a 100 × 150 picture of one colour in cg/, a silent wave in dat/.
  void AddPicture(const std::string& name, ui::TColor color, int width = 100, int height = 150);
  void AddSound(const std::string& name, int ms = 100);

  // Presses the control's centre with the mouse, through the real hit-testing, and handles
  // everything that is queued.
  void Click(ui::Control* control);
  // A press of the control that arrives at the given virtual time, e.g. during an animation.
  void QueueClick(ui::Control* control, std::int64_t time);
  // A request to close the main window arriving at the time; forced, as the end of the session
  // makes it.
  void QueueClose(std::int64_t time, bool forced = false);
  void Press(ui::Key key, bool shift = false);
  void HandleQueued();
  // Lets the message loop run, timers and all, for ms of virtual time.
  void RunFor(int ms);

  // The answer to the next modal box, given after_ms of virtual time.
  void Answer(ui::ModalResult result, int after_ms = 0);
  // Ways of leaving a box without pressing any of its buttons.
  enum class Unanswered { Escape, CloseRequest };
  // The next modal box is left so, after_ms of virtual time.
  void Leave(Unanswered how, int after_ms = 0);
  // The answer to every box that has none scripted, e.g. in a long run of random presses.
  std::optional<ui::ModalResult> answer_every_box;
  std::vector<std::string> SoundFiles() const;
  std::int64_t Now() { return backend.NowMs(); }

  TempDir dir;
  TestBackend backend;
  ui::Application app;
  game::GameVars vars;
  ScriptedRandom random;
  RecordingAudioOutput* audio;
  std::unique_ptr<game::TForm1> form;
  std::vector<Box> boxes;

 private:
  void OnWait();
  // What the box is sent (its window is filled in when it opens), and after how long.
  std::deque<std::pair<ui::Event, int>> answers_;
  ui::WindowId answered_window_ = 0;
};

}  // namespace test_support
