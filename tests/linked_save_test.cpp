/*
 * Checks that a save or settings file reached through symbolic links is read and replaced where
 * the links lead, while the links stay as they are. LinkedGame builds a portable game with a
 * second folder, sync/, beside dat/; a test puts a link in dat/, calls Create to load and Close to
 * save, then compares folder listings and file bytes. The cases run from working links over a
 * damaged target and one that can't be replaced to links that lead nowhere. The link has to be in
 * place before Create, since that is when the game loads its save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/window_settings.h"
#include "state/save_file.h"
#include "tests/support/error_text.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/scoped_env.h"
#include "ui/errors.h"
#include "ui/sjis.h"

namespace {

namespace fs = std::filesystem;
using test_support::GameHarness;
using test_support::ReadFileBytes;
using ::testing::HasSubstr;

// The player's progress in the file their link leads to.
game::GameVars Progress() {
  // Distinct values, so a test can tell this save from a fresh game's. A start adds one to travel,
  // so 7 reads as 8 after loading.
  game::GameVars vars;
  vars.hi_name = "先代";
  vars.travel = 7;
  vars.stock[105] = 2;
  return vars;
}

// Every entry of a folder with, for a link, where it leads.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> entries;
  // With the error code a folder that isn't there gives an empty list instead of an exception.
  std::error_code missing;
  for (fs::directory_iterator entry(folder, missing), end; !missing && entry != end; ++entry) {
    std::string line = entry->path().filename().string();
    // read_symlink gives the link's own words without following them, so a relative link rewritten
    // as an absolute one would show up.
    if (entry->is_symlink()) line += " -> " + fs::read_symlink(entry->path()).string();
    entries.push_back(line);
  }
  // Directory order is unspecified, and the listings are compared element by element.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A portable game whose dat/my.dat is a link to the player's file in sync/, a folder of its own
// (a sync tool's, a backup's) beside the game's.
struct LinkedGame {
  LinkedGame() {
    // The name is stored in code page 932, so it is converted from this file's UTF-8.
    std::ofstream(dat / "name.dat", std::ios::binary) << ui::Utf8ToCp932("ウサ\r\n");
    h.AddPicture("title.bmp", 0x123456);
    h.AddPicture("s5.bmp", 0xFFFFFF);
    fs::create_directory(sync);
  }
  void Create() {
    // Guard turns an exception from FormCreate into a message box, which the tests find in
    // h.boxes.
    h.app.Guard([&] { h.form->FormCreate(); });
  }
  // The listings of both folders, to show that nothing but the real file changed.
  std::vector<std::string> Folders() const {
    std::vector<std::string> both = Listing(dat);
    for (const std::string& entry : Listing(sync)) both.push_back("sync/" + entry);
    return both;
  }

  // Must stay the first member: the paths below are built from its folder, and members are
  // initialized in the order of their declaration. The constructor's body can therefore already
  // use dat and sync.
  GameHarness h;
  // The folders as the system names them, as the game names the file it reaches.
  const fs::path root = fs::canonical(h.dir.path());
  const fs::path dat = root / "dat";
  const fs::path sync = root / "sync";
  const fs::path my_dat = dat / "my.dat";
  // As the game is given it, and names it where no link can be followed.
  const fs::path given = h.dir.path() / "dat" / "my.dat";
};

TEST(LinkedSaveTest, IsLoadedFromAndSavedToTheFileItsLinksLeadToAndTheLinksStay) {
  const struct {
    const char* what;
    const char* real;  // under sync/
    // Makes the links once the real file is written, because their paths depend on each case's own
    // temporary folder.
    std::function<void(const LinkedGame&)> link;
  } cases[] = {
      {"a link to a save in another folder", "my.dat",
       [](const LinkedGame& g) { fs::create_symlink(g.sync / "my.dat", g.my_dat); }},
      {"a relative link", "my.dat",
       [](const LinkedGame& g) { fs::create_symlink("../sync/my.dat", g.my_dat); }},
      {"a chain of two links, the second relative", "real.dat",
       [](const LinkedGame& g) {
         fs::create_directory(g.root / "hop");
         // A relative target counts from the folder that holds the link, so this is
         // root/hop/../sync/real.dat, that is root/sync/real.dat.
         fs::create_symlink("../sync/real.dat", g.root / "hop" / "hop.dat");
         fs::create_symlink(g.root / "hop" / "hop.dat", g.my_dat);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinkedGame g;
    const fs::path real = g.sync / c.real;
    game::WriteSaveFile(Progress(), real);
    c.link(g);
    const std::vector<std::string> hops =
        fs::exists(g.root / "hop") ? Listing(g.root / "hop") : std::vector<std::string>{};
    // A leftover in the form of the save's name, a number and ".tmp", here my.dat.4242.tmp. It
    // lies beside the real file, so a cleanup that looked only beside the link would miss it.
    const fs::path killed = real.string() + ".4242.tmp";
    std::ofstream(killed) << "a killed save's";
    const std::vector<std::string> before = g.Folders();

    g.Create();
    EXPECT_TRUE(g.h.boxes.empty());
    EXPECT_EQ(g.h.vars.hi_name, "先代");
    EXPECT_EQ(g.h.vars.travel, 8);
    EXPECT_FALSE(fs::exists(killed)) << "the start cleans up beside the real file";
    // Changed after loading, so the file can match only if closing really wrote it.
    g.h.vars.score = 4321;
    g.h.form->Close();
    EXPECT_TRUE(g.h.form->Closed());

    EXPECT_EQ(ReadFileBytes(real), game::SaveFileText(g.h.vars));
    std::vector<std::string> after = before;
    // The listing was taken with the leftover in it, so the entry is there to be found. Its
    // removal is the one change allowed in either folder.
    after.erase(std::find(after.begin(), after.end(), "sync/" + killed.filename().string()));
    EXPECT_EQ(g.Folders(), after) << "the links as they were, no file beside them";
    if (!hops.empty()) {
      EXPECT_EQ(Listing(g.root / "hop"), hops);
    }
  }
}

TEST(LinkedSaveTest, ADamagedFileBehindALinkIsNamedAndKeptBesideIt) {
  LinkedGame g;
  // The second line is not a number, so loading has to reject the file.
  const std::string damaged = "先代\r\n12abc\r\n";
  std::ofstream(g.sync / "my.dat", std::ios::binary) << damaged;
  fs::create_symlink("../sync/my.dat", g.my_dat);
  // The answer is queued before Create, because the message comes up during loading.
  g.h.Answer(ui::ModalResult::Ok);
  g.Create();
  ASSERT_EQ(g.h.boxes.size(), 1u);
  // The message names the file in sync/, where the player has to look, and not the link.
  EXPECT_TRUE(test_support::IsJapaneseNaming(g.h.boxes[0].text, g.sync / "my.dat"));
  EXPECT_THAT(g.h.boxes[0].text, HasSubstr((g.sync / "my.dat.damaged").string() + " として"));

  g.h.form->Close();
  EXPECT_TRUE(g.h.form->Closed());
  // The damaged bytes are kept under the new name before closing writes a fresh save in their old
  // place.
  EXPECT_EQ(ReadFileBytes(g.sync / "my.dat.damaged"), damaged);
  EXPECT_EQ(ReadFileBytes(g.sync / "my.dat"), game::SaveFileText(g.h.vars));
  EXPECT_TRUE(fs::is_symlink(g.my_dat));
  EXPECT_FALSE(fs::exists(g.dat / "my.dat.damaged"));
}

TEST(LinkedSaveTest, ARescueGoesBesideTheFileTheLinkLeadsTo) {
  LinkedGame g;
  test_support::TempDir state;
  // Points the state folder at a temporary one, so nothing of this failure can end up in the real
  // one.
  test_support::ScopedEnv state_home("XDG_STATE_HOME", state.path().string());
  game::WriteSaveFile(Progress(), g.sync / "my.dat");
  fs::create_symlink(g.sync / "my.dat", g.my_dat);
  g.Create();
  // The file it leads to became a folder, which no save can replace.
  fs::remove(g.sync / "my.dat");
  // The folder sync/ itself stays writable, so the save fails but the rescue file can still be
  // written next to it.
  fs::create_directory(g.sync / "my.dat");

  g.h.QueueClose(g.h.Now(), true);
  // Captured just around the handling of the close, so the text holds that step's messages and no
  // earlier ones.
  testing::internal::CaptureStderr();
  g.h.HandleQueued();
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(g.h.form->ClosedAfterFailure());
  EXPECT_THAT(printed, HasSubstr("could not be saved to " + (g.sync / "my.dat").string() + ":"));
  EXPECT_THAT(printed, HasSubstr("written to " + (g.sync / "my.dat.rescue").string() + "\n"));
  EXPECT_EQ(ReadFileBytes(g.sync / "my.dat.rescue"), game::SaveFileText(g.h.vars));
  // The dat folder must hold the link and name.dat as before, with no rescue file beside the link.
  EXPECT_EQ(Listing(g.dat),
            (std::vector<std::string>{"my.dat -> " + (g.sync / "my.dat").string(), "name.dat"}));
}

TEST(LinkedSaveTest, ALinkThatLeadsNowhereIsReportedNothingIsWrittenAndWhatTurnsUpIsKept) {
  const struct {
    const char* what;
    const char* target;  // under sync/, the link's own words
    const char* reason;
  } cases[] = {
      {"a folder that is not there (a sync drive not mounted)", "gone/my.dat",
       "ファイルかフォルダがありません"},
      {"a file that is not there", "my.dat", "ファイルかフォルダがありません"},
      {"a loop of links", "loop.dat", "シンボリックリンクをたどりきれません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LinkedGame g;
    const fs::path target = g.sync / c.target;
    fs::create_symlink(target, g.my_dat);
    // Points back at my.dat. In the last case my.dat points here too, which closes the circle
    // my.dat, loop.dat, my.dat; in the others this link is just one more entry that must stay
    // untouched.
    fs::create_symlink(g.my_dat, g.sync / "loop.dat");
    const std::vector<std::string> before = g.Folders();

    g.h.Answer(ui::ModalResult::Ok);
    g.Create();
    ASSERT_EQ(g.h.boxes.size(), 1u);
    // With no target to name, the message uses the path as the game was given it.
    EXPECT_EQ(g.h.boxes[0].text, "ファイル " + g.given.string() +
                                     " を開けません。リンクの先をたどれません（" + c.reason +
                                     "）。");
    g.h.Answer(ui::ModalResult::Ok);
    // The failed save becomes a second box and the form stays open, so the player's progress is
    // still in memory for another try.
    g.h.app.Guard([&] { g.h.form->Close(); });
    EXPECT_FALSE(g.h.form->Closed());
    ASSERT_EQ(g.h.boxes.size(), 2u);
    EXPECT_EQ(g.h.boxes[1].text, "ファイル " + g.given.string() +
                                     " に保存できません。リンクの先をたどれません（" + c.reason +
                                     "）。");
    // Writing to the path directly could have put a plain file in the link's place, and the
    // listings would show that.
    EXPECT_EQ(g.Folders(), before) << "nothing written in the link's place or beside it";
    EXPECT_FALSE(fs::exists(g.sync / "gone"));

    // A loop has no target that could turn up later, so the rest doesn't apply to it.
    if (c.target == std::string("loop.dat")) continue;
    // The file is there again before the next close: it is kept before it is replaced.
    fs::create_directories(target.parent_path());
    // The game has not read this save, so it may hold progress the player would miss. Closing
    // moves it to ".damaged" and then writes the current game to the target.
    game::WriteSaveFile(Progress(), target);
    g.h.form->Close();
    EXPECT_TRUE(g.h.form->Closed());
    EXPECT_EQ(ReadFileBytes(target), game::SaveFileText(g.h.vars));
    EXPECT_EQ(ReadFileBytes(target.string() + ".damaged"), game::SaveFileText(Progress()));
    EXPECT_TRUE(fs::is_symlink(g.my_dat));
  }
}

TEST(LinkedSaveTest, SettingsBehindALinkAreWrittenWhereItLeadsAndALinkToNothingTakesNothing) {
  test_support::TempDir dir;
  const fs::path config = dir.path() / "config", kept = dir.path() / "sync" / "moss.ini";
  fs::create_directories(config);
  fs::create_directories(kept.parent_path());
  std::ofstream(kept) << "[window]\nzoom=3\n";
  // The link counts from config/, so it leads to sync/moss.ini beside it.
  fs::create_symlink("../sync/moss.ini", config / "settings.ini");
  EXPECT_EQ(game::ReadSettings(config / "settings.ini").view, (ui::ViewChoice{3, false}));
  // Both values differ from the file's zoom 3 without full screen, so the bytes below prove a
  // write. No language is set, hence no [game] section.
  game::WriteSettings(config / "settings.ini", {.view = {2, true}});
  EXPECT_EQ(ReadFileBytes(kept), "[window]\nzoom=2\nfull_screen=1\n");
  EXPECT_EQ(Listing(config), std::vector<std::string>{"settings.ini -> ../sync/moss.ini"});
  // One entry means that no temporary file stays behind beside the real one.
  EXPECT_EQ(Listing(kept.parent_path()), std::vector<std::string>{"moss.ini"});

  // The link now leads into a folder that is gone. Reading gives the default settings, but writing
  // throws, and it neither replaces the link nor creates the folder again.
  fs::remove_all(kept.parent_path());
  EXPECT_EQ(game::ReadSettings(config / "settings.ini"), game::Settings{});
  EXPECT_THROW(game::WriteSettings(config / "settings.ini", {.view = {2, true}}), ui::InOutError);
  EXPECT_EQ(Listing(config), std::vector<std::string>{"settings.ini -> ../sync/moss.ini"});
  EXPECT_FALSE(fs::exists(kept.parent_path()));
}

}  // namespace
