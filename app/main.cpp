#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/unit1.h"
#include "app/window_settings.h"
#include "state/random.h"
#include "ui/sdl/sdl_backend.h"
#include "wavemix/sdl/sdl_audio_output.h"

namespace {

// Pictures and sounds live beside the executable, wherever it was started from.
std::filesystem::path ProgramDir() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  game::CommandLine options;
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    options = game::ParseCommandLine(args);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "moss_reef: %s\n", e.what());
    return 2;
  }
  try {
    ui::SdlBackend backend;
    ui::Application app(backend);
    app.Title = "ころも";
    backend.SetApplicationTitle(app.Title);
    game::GameVars vars;
    game::SeededRandom random(0);
    game::TForm1 Form1(app, vars, random, wavemix::OpenSdlAudio(), ProgramDir);
    game::UseWindowSettings(app.View(), Form1, game::WindowSettingsFile(), options.zoom);
    app.Guard([&] { Form1.FormCreate(); });
    app.Run(Form1);
    Form1.FormDestroy();
    return Form1.ClosedAfterFailure() ? 1 : 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "moss_reef: %s\n", e.what());
    return 1;
  }
}
