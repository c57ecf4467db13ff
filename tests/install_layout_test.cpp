/*
 * Checks where an installed game finds its data and keeps its player's files, and what the player
 * is told when that place fails. Two table-driven tests ask the folder functions directly, one
 * under a changed environment and one against a small made-up directory tree. The others build an
 * Installed, put its saves folder into some state, run Create for the start and then try to close
 * the form. They compare bytes on disk, the harness's variables and the boxes it collected. Where
 * a box is expected, its Answer is queued before the Create or Close that raises it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/game_folders.h"
#include "state/save_file.h"
#include "tests/support/error_text.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/run_as_nobody.h"
#include "tests/support/scoped_env.h"
#include "ui/player_folders.h"
#include "ui/sjis.h"

namespace {

namespace fs = std::filesystem;
using test_support::GameHarness;
using test_support::ReadFileBytes;
using test_support::ScopedEnv;
using ::testing::HasSubstr;

TEST(PlayerFoldersTest, FollowTheXdgRulesAndFallBackToTheHomeFolder) {
  // The user database gives a home that does not depend on HOME, so it is the expected fallback in
  // the rows where HOME is empty or unset. It is copied into a string because a later getpwuid
  // call may overwrite the record.
  const std::string passwd_home = ::getpwuid(::getuid())->pw_dir;
  const struct {
    const char* what;
    std::optional<std::string> home, data_home;
    std::string data;
  } cases[] = {
      {"XDG_DATA_HOME set", "/home/mineko", "/srv/data", "/srv/data/moss_reef"},
      {"XDG_DATA_HOME unset", "/home/mineko", std::nullopt, "/home/mineko/.local/share/moss_reef"},
      {"XDG_DATA_HOME empty", "/home/mineko", "", "/home/mineko/.local/share/moss_reef"},
      {"XDG_DATA_HOME relative", "/home/mineko", "data", "/home/mineko/.local/share/moss_reef"},
      {"HOME empty", "", std::nullopt, passwd_home + "/.local/share/moss_reef"},
      {"HOME unset", std::nullopt, "rel", passwd_home + "/.local/share/moss_reef"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All four variables are pinned in every row, so nothing from the environment of whoever runs
    // the tests leaks in. Config gets an absolute override and state gets none, which covers both
    // branches beside the data folder under test.
    ScopedEnv home("HOME", c.home), data("XDG_DATA_HOME", c.data_home),
        config("XDG_CONFIG_HOME", "/etc/cfg"), state("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(ui::PlayerDataFolder(), fs::path(c.data));
    EXPECT_EQ(ui::PlayerConfigFolder(), fs::path("/etc/cfg/moss_reef"));
    EXPECT_EQ(
        ui::PlayerStateFolder(),
        fs::path(c.home && !c.home->empty() ? *c.home : passwd_home) / ".local/state/moss_reef");
  }
}

TEST(GameFoldersTest, BesideTheProgramFirstElseTheInstalledDataFolder) {
  test_support::TempDir dir;
  const fs::path player = "/home/mineko/.local/share/moss_reef";
  // The zip folder has dat but no cg, so dat alone must be enough to count as data beside the
  // program. Nothing is made under usr/share: the installed folder has to be returned even though
  // it does not exist.
  for (const char* folder : {"build/bin/cg", "build/bin/dat", "zip/dat", "usr/bin", "usr/games"})
    fs::create_directories(dir.path() / folder);
  const struct {
    const char* program;
    const char* data_from_program;
    const char* data;    // under dir
    const char* locale;  // under dir
    bool installed;
  } cases[] = {
      {"build/bin", "../share/moss_reef", "build/bin", "build/bin/locale", false},
      {"zip", "../share/moss_reef", "zip", "zip/locale", false},
      {"usr/bin", "../share/moss_reef", "usr/share/moss_reef", "usr/share/locale", true},
      {"usr/games", "../share/games/moss_reef", "usr/share/games/moss_reef", "usr/share/locale",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const game::GameFolders found = game::FindGameFolders(
        dir.path() / c.program, c.data_from_program, "../share/locale", player);
    // Paths compare by their text, so the result must have its ".." resolved:
    // usr/bin/../share/moss_reef would not equal usr/share/moss_reef.
    EXPECT_EQ(found.data, dir.path() / c.data);
    EXPECT_EQ(found.locale, dir.path() / c.locale);
    EXPECT_EQ(found.installed, c.installed);
    EXPECT_EQ(found.saves, c.installed ? player : dir.path() / c.data / "dat");
  }
}

// Values a new game does not have, so a test can tell which save was loaded. Each start adds one
// to travel: the 7 here reads 8 after Create.
game::GameVars Progress() {
  game::GameVars vars;
  vars.hi_name = "先代";
  vars.score = 300;
  vars.travel = 7;
  vars.stock[105] = 2;
  return vars;
}

// An installed game: its data in the harness's folder, with a new game's my.dat, and its saves
// in a player's folder that does not exist yet.
struct Installed {
  // The members initialise in the order they are declared, which matters here: saves needs player,
  // h needs saves, and starting needs h's folder. A given folder replaces the default one, for a
  // test that must put an obstacle in its path.
  explicit Installed(const fs::path& folder = {})
      : saves(folder.empty() ? player.path() / "share" / "moss_reef" : folder),
        h(nullptr, 1, saves),
        state_home("XDG_STATE_HOME", (player.path() / "state").string()) {
    game::GameVars fresh;
    fresh.lv = 1;
    fresh.hp = 50;
    fresh.stage = 1;
    game::WriteSaveFile(fresh, starting);
    std::ofstream(h.dir.path() / "dat" / "name.dat") << ui::Utf8ToCp932("ウサ\r\n");
    h.AddPicture("title.bmp", 0x123456);
    h.AddPicture("s5.bmp", 0xFFFFFF);
    h.AddPicture("0.bmp", 0x000000);
    h.AddSound("1.wav");
    // Taken before the game runs, so that later comparisons show whether the shipped file was
    // touched.
    shipped = ReadFileBytes(starting);
  }
  void Create() {
    h.app.Guard([&] { h.form->FormCreate(); });
  }

  test_support::TempDir player;
  const fs::path saves;
  GameHarness h;
  // Not in the constructor's list, yet ready before its body, which writes the new game here.
  const fs::path starting = h.dir.path() / "dat" / "my.dat";
  ScopedEnv state_home;
  std::string shipped;
};

TEST(InstalledGameTest, FirstStartCopiesTheNewGameIntoAPrivateFolderAndSavesThere) {
  Installed game;
  game.Create();
  EXPECT_TRUE(game.h.boxes.empty());
  EXPECT_EQ(fs::status(game.saves).permissions(), fs::perms::owner_all);
  // The copy still equals the shipped bytes although travel is already 1 in memory: the start
  // copies the file, and the counted-up state reaches the disk only with the close.
  EXPECT_EQ(ReadFileBytes(game.saves / "my.dat"), game.shipped) << "a new player's first start";
  EXPECT_EQ(game.h.vars.travel, 1);
  EXPECT_EQ(game.h.vars.hp, 50);
  game.h.form->Close();
  EXPECT_TRUE(game.h.form->Closed());
  EXPECT_EQ(ReadFileBytes(game.saves / "my.dat"), game::SaveFileText(game.h.vars));
  EXPECT_EQ(ReadFileBytes(game.starting), game.shipped) << "the data folder is never written";
}

TEST(InstalledGameTest, ThePlayersOwnSaveIsLoadedAndItsDamageKeptInTheirFolder) {
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "a link to a save in a folder a sync tool keeps" : "a file");
    Installed game;
    fs::create_directories(game.saves);
    const fs::path own = linked ? game.player.path() / "sync" / "my.dat" : game.saves / "my.dat";
    fs::create_directories(own.parent_path());
    game::WriteSaveFile(Progress(), own);
    if (linked) fs::create_symlink(own, game.saves / "my.dat");
    game.Create();
    EXPECT_TRUE(game.h.boxes.empty());
    EXPECT_EQ(game.h.vars.hi_name, "先代") << "not replaced by a new game";
    EXPECT_EQ(game.h.vars.travel, 8);
    game.h.form->Close();
    EXPECT_EQ(ReadFileBytes(own), game::SaveFileText(game.h.vars));
    // Saving has to write through the link. Putting a new file in the link's place would leave the
    // synced save stale and fail here.
    EXPECT_EQ(fs::is_symlink(game.saves / "my.dat"), linked);
  }
  Installed game;
  fs::create_directories(game.saves);
  // The second line starts like a number but does not end as one, which makes the save damaged.
  // Its exact bytes must survive under the new name, even after the close has saved.
  std::ofstream(game.saves / "my.dat", std::ios::binary) << "先代\r\n12abc\r\n";
  game.h.Answer(ui::ModalResult::Ok);
  game.Create();
  ASSERT_EQ(game.h.boxes.size(), 1u);
  EXPECT_THAT(game.h.boxes[0].text, HasSubstr((game.saves / "my.dat.damaged").string()));
  game.h.form->Close();
  EXPECT_EQ(ReadFileBytes(game.saves / "my.dat.damaged"), "先代\r\n12abc\r\n");
  EXPECT_EQ(ReadFileBytes(game.starting), game.shipped);
}

TEST(InstalledGameTest, ALinkToASaveOutOfReachIsReportedAndNeverTakesANewGame) {
  Installed game;
  fs::create_directories(game.saves);
  const fs::path own = game.player.path() / "sync" / "my.dat";  // a sync folder not there yet
  // The link's target is missing, so a plain existence check, which follows links, would answer
  // false and make this look like a first start.
  fs::create_symlink(own, game.saves / "my.dat");
  game.h.Answer(ui::ModalResult::Ok);
  game.Create();
  ASSERT_EQ(game.h.boxes.size(), 1u);
  EXPECT_TRUE(test_support::IsJapaneseNaming(game.h.boxes[0].text, game.saves / "my.dat"));
  EXPECT_NE(game.h.vars.hp, 50) << "the shipped new game is not played in its place";
  // The close fails to save as well and raises a second box. The window stays open, and neither
  // the target's folder is made nor the link replaced.
  game.h.Answer(ui::ModalResult::Ok);
  game.h.app.Guard([&] { game.h.form->Close(); });
  EXPECT_FALSE(game.h.form->Closed());
  EXPECT_FALSE(fs::exists(own.parent_path()));
  EXPECT_TRUE(fs::is_symlink(game.saves / "my.dat"));
}

TEST(InstalledGameTest, AFolderThatCannotBeMadeIsReportedThePlayGoesOnAndTheCloseRescues) {
  // A file where a folder must go stops root as well as anyone.
  test_support::TempDir player;
  std::ofstream(player.path() / "share") << "not a folder";
  Installed game(player.path() / "share" / "moss_reef");
  game.h.Answer(ui::ModalResult::Ok);
  game.Create();
  ASSERT_EQ(game.h.boxes.size(), 1u);
  EXPECT_EQ(game.h.boxes[0].kind, ui::MessageBoxForm::Kind::Error);
  EXPECT_TRUE(test_support::IsJapaneseNaming(game.h.boxes[0].text, game.saves));
  EXPECT_EQ(game.h.vars.wait, 300) << "the start went on from the new game";
  EXPECT_EQ(game.h.vars.travel, 1);
  game.h.Click(game.h.form->Button5);
  EXPECT_FALSE(game.h.form->entry_box->Visible()) << "the game plays";

  game.h.Answer(ui::ModalResult::Ok);
  game.h.app.Guard([&] { game.h.form->Close(); });
  EXPECT_FALSE(game.h.form->Closed()) << "a save that fails keeps the window";
  ASSERT_EQ(game.h.boxes.size(), 2u);
  EXPECT_THAT(game.h.boxes[1].text, HasSubstr(game.saves.string()));

  // Unlike the close before it, this one ends the form although saving still fails, and leaves the
  // progress in a rescue file. Standard error is captured around the handling because the rescue
  // path is printed there.
  game.h.QueueClose(game.h.Now(), true);
  testing::internal::CaptureStderr();
  game.h.HandleQueued();
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(game.h.form->ClosedAfterFailure());
  // Installed points XDG_STATE_HOME into its own player folder, not the blocked one declared in
  // this test, so the rescue has somewhere to go.
  const fs::path rescue = game.player.path() / "state" / "moss_reef" / "my.dat.rescue";
  EXPECT_THAT(printed, HasSubstr(rescue.string()));
  EXPECT_EQ(ReadFileBytes(rescue), game::SaveFileText(game.h.vars));
  EXPECT_EQ(fs::status(rescue.parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_EQ(ReadFileBytes(game.starting), game.shipped);
}

TEST(InstalledGameTest, AFolderThatTakesNoFileIsReportedAndItsProgressStillPlayed) {
  Installed game;
  fs::create_directories(game.saves);
  game::WriteSaveFile(Progress(), game.saves / "my.dat");
  // Root writes into any folder, so the game runs as nobody, who may only read.
  for (const fs::path& folder : {game.player.path(), game.saves.parent_path(), game.h.dir.path()})
    fs::permissions(folder, fs::perms::all);
  constexpr fs::perms kReading =
      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr fs::perms kEntering =
      fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  // Reading and entering without writing: the existing save can be found and loaded, but no file
  // can be created beside it or written over it.
  fs::permissions(game.saves, kReading | kEntering);
  fs::permissions(game.saves / "my.dat", kReading);
  {
    // The block ends the time as nobody before the checks below and before the permissions are
    // changed back.
    test_support::RunAsNobody nobody;
    ASSERT_TRUE(nobody.usable());
    game.h.Answer(ui::ModalResult::Ok);
    game.Create();
    game.h.Answer(ui::ModalResult::Ok);
    game.h.app.Guard([&] { game.h.form->Close(); });
  }
  ASSERT_EQ(game.h.boxes.size(), 2u);
  EXPECT_TRUE(test_support::IsJapaneseNaming(game.h.boxes[0].text, game.saves));
  EXPECT_EQ(game.h.vars.hi_name, "先代") << "the player's own progress";
  EXPECT_EQ(game.h.vars.travel, 8);
  EXPECT_FALSE(game.h.form->Closed());
  // The file still holds travel 7 while the running game has 8, so the failed save left the old
  // one whole.
  EXPECT_EQ(ReadFileBytes(game.saves / "my.dat"), game::SaveFileText(Progress()));
  // Removing a file needs write permission on its folder, so the owner gets it back before the
  // temporary folder is cleaned up.
  fs::permissions(game.saves, fs::perms::owner_all);
}

}  // namespace
