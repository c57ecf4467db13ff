/*
 * Starts the game, runs it and turns the outcome into an exit code: 0 for a normal end, 1 for a
 * failure, 2 for a bad command line. The folders and the settings file come first, because
 * choosing the language needs both. The language must be in use before the form is built, since
 * the form fetches its captions through Tr while it is constructed. After Run returns, the waves
 * are freed while the form and its mixer still exist.
 */
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/game_folders.h"
#include "app/game_language.h"
#include "app/unit1.h"
#include "app/window_settings.h"
#include "state/random.h"
#include "ui/bitmap.h"
#include "ui/desktop_language.h"
#include "ui/player_folders.h"
#include "ui/sdl/sdl_backend.h"
#include "ui/sdl/session_end.h"
#include "ui/standard_error.h"
#include "ui/translation.h"
#include "wavemix/sdl/sdl_audio_output.h"

namespace {

// The face of the menu's icon, at the size the largest task bars show; a game without its
// picture plays all the same.
void ShowIcon(ui::SdlBackend& backend, const game::TForm1& form) {
  // Only std::runtime_error is swallowed here; another exception goes on to the handler at the end
  // of main.
  try {
    backend.SetWindowIcon(form.Window(),
                          ui::Enlarged(ui::LoadBitmapFile(form.CgPath("icon.bmp")), 4));
  } catch (const std::runtime_error&) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  ui::KeepStandardError();
  try {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::filesystem::path settings = game::SettingsFile();
    const game::GameFolders folders =
        game::FindGameFolders(ui::ProgramFolder(), MOSS_DATA_FROM_PROGRAM, MOSS_LOCALE_FROM_PROGRAM,
                              ui::PlayerDataFolder());
    // Called with std::nullopt, this leaves the settings file unwritten, so a refused command line
    // changes nothing that is kept.
    const auto use_language = [&](std::optional<ui::Language> option) {
      game::UseGameLanguage(game::ChooseGameLanguage(settings, option, ui::DesktopLanguageName()),
                            folders.locale);
    };
    game::CommandLine options;
    try {
      options = game::ParseCommandLine(args);
    } catch (const std::invalid_argument&) {
      // Told in the language the player would otherwise get: parsed again once it speaks it.
      use_language(std::nullopt);
      // Only the message of this second parse matters, not its result: the first one was worded
      // before the language was chosen.
      try {
        game::ParseCommandLine(args);
      } catch (const std::invalid_argument& e) {
        ui::ReportFatalError(ui::Tr("ころも"), e.what());
      }
      return 2;
    }
    use_language(options.language);

    ui::SdlBackend backend;
    ui::Application app(backend);
    // TRANSLATORS: the game's short name, the title of its boxes.
    app.Title = ui::Tr("ころも");
    backend.SetApplicationTitle(app.Title);
    // The form keeps references to vars and random, so both are declared before it and destroyed
    // after it. The seed 0 does not last: FormCreate calls Randomize.
    game::GameVars vars;
    game::SeededRandom random(0);
    game::TForm1 Form1(app, vars, random, wavemix::OpenSdlAudio(), folders);
    // The form may already be closed when the session ends; forcing it then would close it a
    // second time.
    backend.SetSessionEndClose([&] {
      if (!Form1.Closed()) Form1.ForceClose();
    });
    if (ui::SessionEndsWithoutWarning()) app.AfterEachHandler = [&] { Form1.SaveIfChanged(); };
    ShowIcon(backend, Form1);
    game::UseWindowSettings(app.View(), Form1, settings, options.zoom);
    app.Guard([&] { Form1.FormCreate(); });
    app.Run(Form1);
    // An exception that leaves Run skips this call and goes straight to the handler below.
    Form1.FormDestroy();
    return Form1.ClosedAfterFailure() ? 1 : 0;
  } catch (const std::exception& e) {
    // The application and the form are already destroyed here, so the title comes from Tr again
    // and not from app.Title.
    ui::ReportFatalError(ui::Tr("ころも"), e.what());
    return 1;
  }
}
