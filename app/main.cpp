#include <exception>
#include <string>

#include "app/unit1.h"
#include "state/random.h"
#include "ui/player_folders.h"
#include "ui/sdl/sdl_backend.h"
#include "ui/standard_error.h"
#include "wavemix/sdl/sdl_audio_output.h"

int main() {
  ui::KeepStandardError();
  const std::string title = "ころも";
  try {
    ui::SdlBackend backend;
    ui::Application app(backend);
    app.Title = title;
    backend.SetApplicationTitle(app.Title);
    game::GameVars vars;
    game::SeededRandom random(0);
    game::TForm1 Form1(app, vars, random, wavemix::OpenSdlAudio(), ui::ProgramFolder);
    backend.SetSessionEndClose([&] {
      if (!Form1.Closed()) Form1.ForceClose();
    });
    app.Guard([&] { Form1.FormCreate(); });
    app.Run(Form1);
    Form1.FormDestroy();
    return Form1.ClosedAfterFailure() ? 1 : 0;
  } catch (const std::exception& e) {
    ui::ReportFatalError(title, e.what());
    return 1;
  }
}
