/*
 * Follows the window's zoom and full screen choice from text to window. Parsing the settings and
 * the command line is tested on plain values, reading and writing on files in a temporary folder,
 * and the two together on a main window in the game harness. There the stored choice applies
 * first, a zoom from the command line takes its place, and a choice made while the window is shown
 * goes back to the file. Bad settings fall back to defaults without an error, while bad arguments
 * are refused with a message.
 */
#include "app/window_settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "ui/errors.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using ui::ViewChoice;

// Each value stands or falls alone: in the case "zero" the zoom is dropped for the default 1, yet
// full_screen=1 beside it still counts. A zoom too large for an int is not dropped but held at
// INT_MAX, as it is a valid wish for the largest window.
TEST(WindowSettingsTest, ReadsWhatItKnowsAndTakesDefaultsForTheRest) {
  const struct {
    const char* what;
    // A view, so that a case can hold a NUL byte by giving its length; made from the bare literal
    // it would end at that byte.
    std::string_view text;
    ViewChoice choice;
  } cases[] = {
      {"as written", "[window]\nzoom=3\nfull_screen=1\n", {3, true}},
      {"an empty file", "", {}},
      {"Windows line ends, blanks and comments",
       "; ours\r\n[window]\r\n  zoom = 2 \r\n# more\r\nfull_screen=0\r\n",
       {2, false}},
      {"saved by Notepad, with a byte order mark",
       "\xEF\xBB\xBF[window]\r\nzoom=2\r\n",
       {2, false}},
      {"unknown keys and sections", "[sound]\nzoom=4\n[window]\ncolour=red\nzoom=2\n", {2, false}},
      {"keys of a later section", "[window]\nzoom=2\n[other]\nzoom=4\nfull_screen=1\n", {2, false}},
      {"keys before any section", "zoom=3\n", {}},
      {"a zoom that is not a whole number from 1 up", "[window]\nzoom=2.5\n", {}},
      {"zero", "[window]\nzoom=0\nfull_screen=1\n", {1, true}},
      {"negative", "[window]\nzoom=-2\n", {}},
      {"words", "[window]\nzoom=big\nfull_screen=yes\n", {}},
      {"a zoom too large for an int, brought down once the screen is known",
       "[window]\nzoom=99999999999\n",
       {INT_MAX, false}},
      {"the last value counts", "[window]\nzoom=2\nzoom=3\n", {3, false}},
      {"bytes of something else", std::string_view("\0\xff\xfe[window\n=\n==3\n", 15), {}},
      {"no line end at the end", "[window]\nfull_screen=1", {1, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(game::ParseSettings(c.text).view, c.choice) << c.what;
}

TEST(WindowSettingsTest, TheCommandLineTakesAWholeZoomFromOneUpAndALanguageItSpeaks) {
  using Args = std::vector<std::string_view>;
  // An option left out is nullopt and not a default, so that a remembered zoom can be told from
  // one asked for on this start.
  EXPECT_EQ(game::ParseCommandLine(Args{}).zoom, std::nullopt);
  EXPECT_EQ(game::ParseCommandLine(Args{"--zoom", "3"}).zoom, 3);
  EXPECT_EQ(game::ParseCommandLine(Args{"--zoom=2"}).zoom, 2);
  EXPECT_EQ(game::ParseCommandLine(Args{"--zoom", "12"}).zoom, 12) << "brought down later";
  EXPECT_EQ(game::ParseCommandLine(Args{"--language", "en"}).language, ui::Language::kEnglish);
  EXPECT_EQ(game::ParseCommandLine(Args{"--language=ja", "--zoom=2"}).language,
            ui::Language::kJapanese);
  EXPECT_EQ(game::ParseCommandLine(Args{}).language, std::nullopt);
  // An option with an empty value and one with none at all get different messages: the first is a
  // bad number, the second lacks its argument. Languages are matched by case, so "EN" is refused.
  const struct {
    Args args;
    const char* message;
  } refused[] = {
      {{"--zoom", "1.5"}, "--zoom takes a whole number from 1 up, not \"1.5\""},
      {{"--zoom", "0"}, "--zoom takes a whole number from 1 up, not \"0\""},
      {{"--zoom=-1"}, "--zoom takes a whole number from 1 up, not \"-1\""},
      {{"--zoom", ""}, "--zoom takes a whole number from 1 up, not \"\""},
      {{"--zoom"}, "--zoom takes a number, as --zoom 2"},
      {{"--full"}, "unknown argument \"--full\"; the game takes --zoom N and --language LANGUAGE"},
      {{"--language", "de"}, "--language takes one of ja, en, not \"de\""},
      {{"--language=EN"}, "--language takes one of ja, en, not \"EN\""},
      {{"--language"}, "--language takes a language, as --language en"},
  };
  for (const auto& r : refused) {
    try {
      game::ParseCommandLine(r.args);
      // Reached only when nothing was thrown. An exception of another type passes the catch below
      // and fails the test as well.
      ADD_FAILURE() << r.message;
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
}

TEST(WindowSettingsTest, IsWrittenWholeIntoAFolderMadeForItAndReadBack) {
  test_support::TempDir dir;
  // Neither folder exists yet, so the first write has to make both.
  const fs::path file = dir.path() / "config" / "moss_reef" / "settings.ini";
  EXPECT_EQ(game::ReadSettings(file).view, ViewChoice{}) << "missing";
  game::WriteSettings(file, {{3, true}});
  EXPECT_EQ(ReadFileBytes(file), "[window]\nzoom=3\nfull_screen=1\n");
  // The second write meets an existing file and must replace it; the listing afterwards shows that
  // the settings file is all that is left in the folder.
  game::WriteSettings(file, {{2, false}});
  EXPECT_EQ(game::ReadSettings(file).view, (ViewChoice{2, false}));
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) files.push_back(entry);
  EXPECT_EQ(files, std::vector<fs::path>{file}) << "no temporary file left beside it";

  fs::create_directories(dir.path() / "folder.ini");
  EXPECT_EQ(game::ReadSettings(dir.path() / "folder.ini").view, ViewChoice{}) << "a folder";
  // The stream is a temporary, closed at the end of the statement, so the file exists before the
  // next line. A folder cannot be made where a plain file stands, and unlike reading, writing
  // reports that with an exception.
  std::ofstream(dir.path() / "plain") << "a file where the folder should be";
  EXPECT_THROW(game::WriteSettings(dir.path() / "plain" / "settings.ini", {{2}}), ui::InOutError);
}

// The choice remembered, the command line over it, and each new choice written back; the save
// is none of this.
TEST(WindowSettingsTest, TheMainWindowStartsAsRememberedAndRemembersTheNextChoice) {
  test_support::GameHarness h;
  h.backend.screen = {{2560, 1440}, {2560, 1440}, ui::Size{}, 1};
  const fs::path file = h.dir.path() / "config" / "settings.ini";
  game::WriteSettings(file, {{2, true}});
  game::UseWindowSettings(h.app.View(), *h.form, file, std::nullopt);
  EXPECT_EQ(h.app.View().Choice(), (ViewChoice{2, true}));
  // The file still holds zoom 2 in full screen. The option replaces the whole choice and not just
  // the zoom, or the window would start in full screen and the zoom asked for would not show.
  game::UseWindowSettings(h.app.View(), *h.form, file, 3);
  EXPECT_EQ(h.app.View().Choice(), (ViewChoice{3, false})) << "the option starts a window";
  h.form->Show();

  h.app.View().Choose({1, false});
  // Nothing here calls WriteSettings after the choice: UseWindowSettings has tied the view to the
  // file, so Choose alone brings it up to date.
  EXPECT_EQ(game::ReadSettings(file).view, (ViewChoice{1, false}));
  EXPECT_FALSE(fs::exists(h.dir.path() / "dat" / "my.dat"));
}

TEST(WindowSettingsTest, AZoomOptionTooLargeForTheScreenSaysWhichZoomTheWindowTakes) {
  test_support::GameHarness h;
  h.backend.screen = {{2560, 1440}, {2560, 1440}, ui::Size{}, 1};
  game::UseWindowSettings(h.app.View(), *h.form, {}, 5);
  // Capturing starts just before Show because the zoom is held against the screen there, and the
  // message has to come out during that call.
  testing::internal::CaptureStderr();
  h.form->Show();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "moss_reef: zoom 5 does not fit the screen; the window takes zoom 3\n");
  // The choice itself is lowered too, not just the window's size: three is what the view reports
  // from here on.
  EXPECT_EQ(h.app.View().Choice(), (ViewChoice{3, false}));
}

}  // namespace
