/*
 * Drives a whole game in a scratch folder through starts, saves and closes, with a damaged save
 * file or a folder that refuses writing. The first group of tests checks that a damaged my.dat is
 * copied aside before a save replaces it. The second group puts a fault in place, closes the game
 * either by its close box or by a queued signal, and compares the message boxes, standard error
 * and the files left behind. Prepare has to fill the folder before Create runs the start, and
 * answers to message boxes are queued before the step that opens them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "state/save_file.h"
#include "tests/support/error_text.h"
#include "tests/support/fixture_files.h"
#include "tests/support/game_harness.h"
#include "tests/support/run_as_nobody.h"
#include "tests/support/scoped_env.h"
#include "ui/sjis.h"

namespace {

namespace fs = std::filesystem;
using test_support::GameHarness;
using test_support::ReadFileBytes;
using ::testing::HasSubstr;

game::GameVars Progress() {
  game::GameVars vars;
  vars.hi_name = "先代";
  vars.score = 300;
  vars.lv = 5;
  vars.hp = 80;
  vars.exp = 40;
  vars.travel = 7;
  vars.hi_score = 900;
  vars.stage = 2;
  vars.stock[1] = 3;
  vars.stock[105] = 2;
  return vars;
}

// The good save with one line replaced.
std::string WithLine(int number, const std::string& text) {
  std::string save = game::SaveFileText(Progress());
  std::size_t start = 0;
  for (int line = 1; line < number; ++line) start = save.find('\n', start) + 1;
  // Replaces up to the carriage return and leaves the line end alone, so the lines after it keep
  // their numbers.
  return save.replace(start, save.find('\r', start) - start, text);
}

std::string RandomBytes() {
  // The fixed seed gives the same 600 bytes on each call, which lets a test call this again to get
  // the expected content of a kept file.
  std::mt19937 bytes(9);
  std::string text(600, '\0');
  for (char& c : text) c = static_cast<char>(bytes());
  return text;
}

// A program folder with everything a start needs.
void Prepare(GameHarness& h, const std::string& save) {
  std::ofstream(h.dir.path() / "dat" / "my.dat", std::ios::binary) << save;
  std::ofstream(h.dir.path() / "dat" / "name.dat", std::ios::binary) << ui::Utf8ToCp932("ウサ\r\n");
  h.AddPicture("title.bmp", 0x123456);
  h.AddPicture("s5.bmp", 0xFFFFFF);
  h.AddSound("5.wav");
}

void Create(GameHarness& h) {
  h.app.Guard([&] { h.form->FormCreate(); });
}

struct Damage {
  const char* what;
  std::string bytes;
};

// Three ways for reading to fail: text behind the digits, digits alone whose value is above the
// 32-bit limit of 2147483647, and content that was never a save.
std::vector<Damage> Damages() {
  return {{"a letter in line 5", WithLine(5, "12abc")},
          {"a number beyond 32 bits", WithLine(3, "99999999999")},
          {"random bytes", RandomBytes()}};
}

// One of the ways in which the game comes to write my.dat.
struct Save {
  const char* what;
  std::function<void(GameHarness&)> run;
};

TEST(DamagedSaveTest, IsKeptBeforeAnySaveReplacesIt) {
  const Save saves[] = {
      {"closing", [](GameHarness& h) { h.form->Close(); }},
      {"the debug reset", [](GameHarness& h) { h.Click(h.form->Button1); }},
      {"a loss in battle",
       [](GameHarness& h) {
         // No hit points left makes Judge take the battle as lost. The draws it will ask for are
         // set up beforehand: one for the revival, then one for each of the 16 kinds.
         h.vars.hp = 0;
         h.random.Expect(8, 7);  // no revival
         for (int kind = 0; kind < 16; ++kind) h.random.Expect(2, 1);
         h.form->Judge();
       }},
  };
  // Three kinds of damage times three ways to save make nine rounds. Each has its own harness and
  // folder, so no kept copy from one round can take a name in the next.
  for (const Damage& damage : Damages()) {
    for (const Save& save : saves) {
      SCOPED_TRACE(std::string(damage.what) + ", then " + save.what);
      GameHarness h;
      Prepare(h, damage.bytes);
      const fs::path my_dat = h.dir.path() / "dat" / "my.dat";
      const fs::path kept = h.dir.path() / "dat" / "my.dat.damaged";
      // Queued before Create, because the box about the damaged file opens during the start.
      h.Answer(ui::ModalResult::Ok);
      Create(h);
      ASSERT_EQ(h.boxes.size(), 1u);
      EXPECT_TRUE(test_support::IsJapaneseNaming(h.boxes[0].text, my_dat));
      EXPECT_THAT(h.boxes[0].text, HasSubstr(kept.string() + " として残して"));
      EXPECT_FALSE(fs::exists(kept)) << "kept only when something would replace it";

      save.run(h);
      EXPECT_EQ(ReadFileBytes(kept), damage.bytes);
      // Reading my.dat into fresh variables shows that the damaged file has been replaced by a
      // complete save of the running game, not merely copied.
      game::GameVars saved;
      EXPECT_NO_THROW(game::ReadSaveFile(saved, my_dat));
      EXPECT_EQ(saved.travel, h.vars.travel);
      h.form->SaveData();
      EXPECT_EQ(ReadFileBytes(kept), damage.bytes) << "a second save keeps nothing more";
      EXPECT_FALSE(fs::exists(kept.string() + ".2"));
    }
  }
}

TEST(DamagedSaveTest, ASecondDamagedStartKeepsItsFileBesideTheFirstAndAGoodOneKeepsNothing) {
  GameHarness first;
  Prepare(first, WithLine(5, "12abc"));
  first.Answer(ui::ModalResult::Ok);
  Create(first);
  first.form->Close();

  // Starts from a copy of the first game's folder as its close left it, with my.dat.damaged
  // already there, and then puts another my.dat over the copied one. The source is the first
  // folder each time, so what the second game keeps does not reach the third.
  auto start_again = [&](const std::string& save) {
    auto h = std::make_unique<GameHarness>();
    test_support::CopyFolderInto(first.dir.path(), h->dir.path());
    std::ofstream(h->dir.path() / "dat" / "my.dat", std::ios::binary) << save;
    return h;
  };
  // The name my.dat.damaged is taken by the first game's copy, so this start has to announce
  // my.dat.damaged.2 and its close has to write there, leaving the earlier copy as it was.
  auto second = start_again(RandomBytes());
  const fs::path dat2 = second->dir.path() / "dat";
  second->Answer(ui::ModalResult::Ok);
  Create(*second);
  ASSERT_EQ(second->boxes.size(), 1u);
  EXPECT_THAT(second->boxes[0].text, HasSubstr((dat2 / "my.dat.damaged.2").string()));
  second->form->Close();
  EXPECT_EQ(ReadFileBytes(dat2 / "my.dat.damaged"), WithLine(5, "12abc"));
  EXPECT_EQ(ReadFileBytes(dat2 / "my.dat.damaged.2"), RandomBytes());

  // A good save brings no box and no new copy. The third folder comes from the first, so
  // my.dat.damaged.2 would exist here only if this game had made it.
  auto good = start_again(game::SaveFileText(Progress()));
  const fs::path dat3 = good->dir.path() / "dat";
  Create(*good);
  good->form->Close();
  EXPECT_TRUE(good->boxes.empty());
  EXPECT_EQ(ReadFileBytes(dat3 / "my.dat.damaged"), WithLine(5, "12abc"));
  EXPECT_FALSE(fs::exists(dat3 / "my.dat.damaged.2")) << "the second start had nothing to keep";
  EXPECT_FALSE(fs::exists(dat3 / "my.dat.damaged.3"));
}

TEST(DamagedSaveTest, WhatCannotBeKeptIsNotReplaced) {
  GameHarness h;
  Prepare(h, WithLine(5, "12abc"));
  const fs::path dat = h.dir.path() / "dat";
  fs::create_directory(dat / "my.dat.damaged");  // the first name is taken
  h.Answer(ui::ModalResult::Ok);
  Create(h);
  // The blank at the end of the expected text makes sure the file name stops after the 2.
  EXPECT_THAT(h.boxes.at(0).text, HasSubstr("my.dat.damaged.2 "));

  // Writable but unreadable: the save could replace it, but nothing can copy it.
  fs::permissions(dat / "my.dat", fs::perms::owner_write);
  // Opens both folders to everyone, so that the user switched to below can reach the file and
  // create others beside it. The refusal then comes from the unreadable file alone.
  for (const fs::path& folder : {h.dir.path(), dat}) fs::permissions(folder, fs::perms::all);
  if (geteuid() == 0) {
    // The write permission belongs to the owner alone, so the file is handed to the user the close
    // will run as. The -1 leaves the group unchanged.
    ASSERT_EQ(chown((dat / "my.dat").c_str(), 65534, -1), 0);
  }
  h.Answer(ui::ModalResult::Ok);
  {
    // Lives only in this block, so the checks and the permission change after it run with the
    // test's own rights again.
    test_support::RunAsNobody nobody;  // root reads anything
    ASSERT_TRUE(nobody.usable());
    h.app.Guard([&] { h.form->Close(); });
  }
  EXPECT_FALSE(h.form->Closed());
  ASSERT_EQ(h.boxes.size(), 2u);
  EXPECT_THAT(h.boxes[1].text, HasSubstr((dat / "my.dat").string()));
  // Makes the file readable for the comparison, and for the second close, which has to copy it
  // before saving.
  fs::permissions(dat / "my.dat", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(ReadFileBytes(dat / "my.dat"), WithLine(5, "12abc"));

  h.form->Close();
  EXPECT_TRUE(h.form->Closed()) << "once it can be read, it is kept and the save goes ahead";
  EXPECT_EQ(ReadFileBytes(dat / "my.dat.damaged.2"), WithLine(5, "12abc"));
}

TEST(DamagedSaveTest, TheStartRemovesWhatKilledSavesLeftBehind) {
  GameHarness h;
  Prepare(h, game::SaveFileText(Progress()));
  // A temporary file with a number in its name, as a save that was cut short leaves it. Its
  // content is a complete save, yet the start deletes it without asking, since my.dat itself is
  // good.
  const fs::path leftover = h.dir.path() / "dat" / "my.dat.4242.tmp";
  std::ofstream(leftover) << game::SaveFileText(Progress());
  Create(h);
  EXPECT_TRUE(h.boxes.empty());
  EXPECT_FALSE(fs::exists(leftover));
}

// A fault that makes every save fail, and its repair. Root writes into any folder, so a folder
// that refuses is tried as nobody.
struct Fault {
  const char* what;
  std::function<void(const fs::path& dat)> make;
  std::function<void(const fs::path& dat)> mend;
  bool as_nobody = false;
};

// Reading and entering stay allowed, so files in the folder can still be opened, but none can be
// created, renamed or removed there.
constexpr fs::perms kNoWriting =
    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec;

// Mending removes the folder and leaves no my.dat at all; the next save has to create it.
const Fault kFolderInTheWay{"my.dat is a folder",
                            [](const fs::path& dat) {
                              fs::remove(dat / "my.dat");
                              fs::create_directory(dat / "my.dat");
                            },
                            [](const fs::path& dat) { fs::remove(dat / "my.dat"); }};
// Needs no change of user, since a save refuses a read-only my.dat even when root runs it.
const Fault kReadOnlySave{
    "my.dat is read-only",
    [](const fs::path& dat) { fs::permissions(dat / "my.dat", fs::perms::owner_read); },
    [](const fs::path& dat) { fs::permissions(dat / "my.dat", fs::perms::owner_all); }};
const Fault kReadOnlyFolder{
    "dat/ is read-only", [](const fs::path& dat) { fs::permissions(dat, kNoWriting); },
    [](const fs::path& dat) { fs::permissions(dat, fs::perms::all); }, true};

// A started game whose folders nobody may enter, with a state folder of its own.
struct Session {
  // Members are built in the order of their declarations: dat needs the folder of h, and
  // state_home needs the path of state. The variable is set before Prepare and Create run, so the
  // game never starts with the real state folder of the user running the tests.
  Session() : dat(h.dir.path() / "dat"), state_home("XDG_STATE_HOME", state.path().string()) {
    Prepare(h, game::SaveFileText(Progress()));
    Create(h);
    for (const fs::path& folder : {h.dir.path(), dat, state.path()})
      fs::permissions(folder, fs::perms::all);
  }

  // Runs fn with the fault in place.
  void WithFault(const Fault& fault, const std::function<void()>& fn) {
    // The fault is made before the switch of user, because nobody may not change these files. The
    // switch ends with this function, so callers mend the fault with their own rights; it is not
    // mended here.
    fault.make(dat);
    std::optional<test_support::RunAsNobody> nobody;
    if (fault.as_nobody) {
      nobody.emplace();
      // A failed assertion leaves only this function, so fn is skipped but the calling test goes
      // on.
      ASSERT_TRUE(nobody->usable());
    }
    fn();
  }

  // What the end of the session (a signal) makes of it; returns what went to standard error.
  std::string ForcedClose(const Fault& fault) {
    // The close is queued first and handled only once the fault is in place. Standard error is
    // captured around the handling, so the returned text holds what the game printed while ending.
    h.QueueClose(h.Now(), true);
    testing::internal::CaptureStderr();
    WithFault(fault, [&] { h.HandleQueued(); });
    return testing::internal::GetCapturedStderr();
  }

  GameHarness h;
  const fs::path dat;
  test_support::TempDir state;
  test_support::ScopedEnv state_home;
};

TEST(FailingSaveTest, TheCloseBoxReportsItKeepsTheWindowAndSavesOnceTheFaultIsGone) {
  Session s;
  // One game meets the three faults in turn and has to survive each refused close, so at the end
  // there are three boxes, one for each fault.
  for (const Fault* fault_ptr : {&kFolderInTheWay, &kReadOnlySave, &kReadOnlyFolder}) {
    const Fault& fault = *fault_ptr;
    SCOPED_TRACE(fault.what);
    s.h.Answer(ui::ModalResult::Ok);
    s.WithFault(fault, [&] { s.h.app.Guard([&] { s.h.form->Close(); }); });
    EXPECT_FALSE(s.h.form->Closed());
    EXPECT_EQ(s.h.boxes.back().kind, ui::MessageBoxForm::Kind::Error);
    fault.mend(s.dat);
    // Besides proving that saving works again, this puts my.dat back after the folder fault. The
    // read-only fault that follows changes the permissions of that file and would throw if it were
    // missing.
    s.h.form->SaveData();
    EXPECT_EQ(ReadFileBytes(s.dat / "my.dat"), game::SaveFileText(s.h.vars));
  }
  s.h.form->Close();
  EXPECT_TRUE(s.h.form->Closed());
  EXPECT_FALSE(s.h.form->ClosedAfterFailure());
  EXPECT_EQ(s.h.boxes.size(), 3u);
  // A refused close leaves the game running with its progress, so no rescue file is written.
  EXPECT_FALSE(fs::exists(s.dat / "my.dat.rescue"));
}

TEST(FailingSaveTest, ASignalTriesOnceThenWritesARescueFileAndEndsInFailure) {
  const struct {
    const Fault& fault;
    bool earlier_rescue;
    const char* rescue;  // under dat/, or with "state/" under the state folder
  } cases[] = {{kFolderInTheWay, false, "my.dat.rescue"},
               {kFolderInTheWay, true, "my.dat.rescue.2"},
               {kReadOnlyFolder, false, "state/moss_reef/my.dat.rescue"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fault.what) + (c.earlier_rescue ? ", after an earlier rescue" : ""));
    Session s;
    // Takes the first rescue name, so the game has to move on to my.dat.rescue.2 and leave this
    // content alone.
    if (c.earlier_rescue) std::ofstream(s.dat / "my.dat.rescue") << "earlier";
    const std::string rescue_name = c.rescue;
    // Dropping the six characters of "state/" turns the third case into moss_reef/my.dat.rescue
    // under the session's own state folder. That is where the rescue goes when dat/ refuses new
    // files as well.
    const fs::path rescue = rescue_name.starts_with("state/")
                                ? s.state.path() / rescue_name.substr(6)
                                : s.dat / rescue_name;
    const std::string printed = s.ForcedClose(c.fault);
    EXPECT_TRUE(s.h.form->Closed());
    EXPECT_TRUE(s.h.form->ClosedAfterFailure());
    EXPECT_TRUE(s.h.boxes.empty());
    const std::string rescued = ReadFileBytes(rescue);
    EXPECT_EQ(rescued, game::SaveFileText(s.h.vars));
    // One line for the name, nine for the single numbers and 513 for the stock make 523.
    EXPECT_EQ(std::count(rescued.begin(), rescued.end(), '\n'), 523);
    EXPECT_THAT(printed, HasSubstr((s.dat / "my.dat").string()));
    EXPECT_THAT(printed, HasSubstr("written to " + rescue.string() + "\n"));
    if (c.earlier_rescue) {
      EXPECT_EQ(ReadFileBytes(s.dat / "my.dat.rescue"), "earlier");
    }
    c.fault.mend(s.dat);
  }
}

TEST(FailingSaveTest, ASignalDuringTheStartsErrorBoxEndsTheGame) {
  GameHarness h;
  Prepare(h, "");
  const fs::path dat = h.dir.path() / "dat";
  // Made before the start, so FormCreate cannot read my.dat and has an error to show.
  kFolderInTheWay.make(dat);
  // The signal is already waiting when the start wants to show its error. No answer is queued,
  // since the box must not open; its text has to appear on standard error instead.
  h.QueueClose(h.Now(), true);
  testing::internal::CaptureStderr();
  Create(h);
  h.HandleQueued();
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(h.boxes.empty());
  EXPECT_TRUE(h.form->ClosedAfterFailure());
  EXPECT_THAT(printed, HasSubstr("ファイル " + (dat / "my.dat").string() + " を読めません"))
      << "the box nobody saw";
  EXPECT_EQ(ReadFileBytes(dat / "my.dat.rescue"), game::SaveFileText(h.vars));
}

TEST(FailingSaveTest, ASignalWithNowhereToWriteSaysTheProgressIsLost) {
  Session s;
  // With the state folder closed as well as dat/, neither place for a rescue file accepts one.
  fs::permissions(s.state.path(), kNoWriting);
  const std::string printed = s.ForcedClose(kReadOnlyFolder);
  EXPECT_TRUE(s.h.form->ClosedAfterFailure());
  EXPECT_THAT(printed, HasSubstr("the progress is lost"));
  kReadOnlyFolder.mend(s.dat);
}

TEST(FailingSaveTest, ASignalWhoseSaveWorksEndsAsTheCloseBoxDoes) {
  Session s;
  // A fault that changes nothing sends the signal down the same path with a save that works:
  // nothing is printed and the close does not count as a failure.
  const Fault none{"nothing wrong", [](const fs::path&) {}, [](const fs::path&) {}};
  EXPECT_EQ(s.ForcedClose(none), "");
  EXPECT_TRUE(s.h.form->Closed());
  EXPECT_FALSE(s.h.form->ClosedAfterFailure());
  EXPECT_EQ(ReadFileBytes(s.dat / "my.dat"), game::SaveFileText(s.h.vars));
}

}  // namespace
