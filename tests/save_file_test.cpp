/*
 * Checks how the save file is parsed and written, and what is left in the folder when saving goes
 * wrong. Tests put raw bytes into a scratch folder, run the reader or writer on a GameVars, and
 * compare the variables, the file's bytes and the folder's entries. Failures are provoked through
 * FailingFileSystem, which stands between the writer and the real file operations. The remaining
 * tests cover permissions and the temporary files of other or killed games.
 */
#include "state/save_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/error_text.h"
#include "tests/support/fixture_files.h"
#include "tests/support/run_as_nobody.h"
#include "ui/errors.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Differs from 0 and from the numbers in the read cases, so a variable that was left alone can be
// told from one that was read or zeroed. It also fits in the 8 bits of a count.
constexpr std::int64_t kUntouched = 77;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.path();
    my_dat_ = folder_ / "my.dat";
  }

  // Replaces the whole file. Binary mode keeps the line ends as given, and the stream is closed
  // when the statement ends.
  void WriteBytes(const std::string& bytes) const {
    std::ofstream(my_dat_, std::ios::binary) << bytes;
  }

  std::string ReadBytes() const { return test_support::ReadFileBytes(my_dat_); }

  // Directory order is unspecified, so comparing the result with a list works only where a single
  // entry is expected, as in the tests below. There it also shows that no temporary file was left.
  std::vector<fs::path> FolderEntries() const {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder_)) entries.push_back(entry.path());
    return entries;
  }

  test_support::TempDir scratch_;
  fs::path folder_;
  fs::path my_dat_;
};

// Every saved number in file order.
std::vector<std::int64_t> SavedNumbers(const game::GameVars& vars) {
  // Nine fields followed by the 513 counts, 522 numbers in all. The tests compare by position, so
  // this order has to follow the order in the file.
  std::vector<std::int64_t> numbers = {vars.score,  vars.lv,     vars.hp,       vars.exp,  vars.str,
                                       vars.kawaii, vars.travel, vars.hi_score, vars.stage};
  numbers.insert(numbers.end(), vars.stock.begin(), vars.stock.end());
  return numbers;
}

// Gives the name and the numbers known values before a read, so the tests can see exactly how far
// the reader got.
game::GameVars UntouchedVars() {
  game::GameVars vars;
  vars.hi_name = "untouched";
  for (std::int32_t* value : {&vars.score, &vars.lv, &vars.hp, &vars.exp, &vars.str, &vars.kawaii,
                              &vars.travel, &vars.hi_score, &vars.stage}) {
    *value = kUntouched;
  }
  vars.stock.fill(kUntouched);
  return vars;
}

// Values that are easy to damage on the way: both 32-bit limits, negative numbers, and a name with
// blanks at its ends and both half-width and full-width characters.
game::GameVars SampleVars() {
  game::GameVars vars;
  vars.hi_name = " ホタル　ﾋﾞｰﾑ Ａ ";
  vars.score = -123456;
  vars.lv = std::numeric_limits<std::int32_t>::max();
  vars.hp = std::numeric_limits<std::int32_t>::min();
  vars.exp = 1;
  vars.str = -1;
  vars.kawaii = 0;
  vars.travel = 99999;
  vars.hi_score = 2000000000;
  vars.stage = 7;
  // 37 is odd, so 256 neighbouring slots hold 256 different values and counts shifted by a slot
  // would show. Slot 7, for instance, gets 259 % 256 = 3.
  for (std::size_t i = 0; i < vars.stock.size(); ++i) vars.stock[i] = (i * 37) % 256;
  return vars;
}

// One input file and what reading it must leave behind. The name is expected even when a later
// number fails, because the reader stores values as it goes.
struct ReadCase {
  const char* label;
  std::string text;
  std::string name;
  std::vector<std::int64_t> first_numbers;
  bool fails;  // Then the numbers after first_numbers stay untouched; else they are 0.
};

TEST_F(SaveFileTest, ReadsNumbersAsPascalDoes) {
  // Fills the nine plain fields, so the numbers after it land in the counts. Those keep only 8
  // bits: 300 becomes 300 - 256 = 44, -1 becomes 255 and 256 becomes 0.
  const std::string nine = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n";
  const ReadCase cases[] = {
      {"empty file", "", "", {}, false},
      {"name without line end", "Hotaru", "Hotaru", {}, false},
      {"name keeps its blanks", "  Ho ta  \r\n5\r\n", "  Ho ta  ", {5}, false},
      {"blanks and blank lines before numbers",
       "n\r\n   12\r\n\r\n \t \r\n\n  -7\r\n",
       "n",
       {12, -7},
       false},
      {"rest of the line after a number",
       "n\r\n12 abc\r\n34\tx\r\n5 6\r\n7",
       "n",
       {12, 34, 5, 7},
       false},
      {"tab-ended numbers and LF lines", "n\n5\t\n6\t\n", "n", {5, 6}, false},
      {"sign and leading zeros", "n\r\n+8\r\n-0\r\n007\r\n", "n", {8, 0, 7}, false},
      {"32-bit limits",
       "n\r\n2147483647\r\n-2147483648\r\n",
       "n",
       {2147483647, -2147483648},
       false},
      {"counts keep their low 8 bits",
       "n\r\n" + nine + "300\r\n-1\r\n256\r\n255\r\n",
       "n",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 44, 255, 0, 255},
       false},
      {"12a", "n\r\n1\r\n12a\r\n3\r\n", "n", {1}, true},
      {"abc", "n\r\nabc\r\n", "n", {}, true},
      {"above 32 bits", "n\r\n1\r\n2147483648\r\n", "n", {1}, true},
      {"below 32 bits", "n\r\n1\r\n2\r\n-2147483649\r\n", "n", {1, 2}, true},
      {"hex", "n\r\n$1F\r\n", "n", {}, true},
      {"sign alone", "n\r\n-\r\n", "n", {}, true},
      {"bad count", "n\r\n" + nine + "4\r\n4x\r\n", "n", {1, 2, 3, 4, 5, 6, 7, 8, 9, 4}, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.label);
    WriteBytes(c.text);
    game::GameVars vars = UntouchedVars();
    if (c.fails) {
      EXPECT_THROW(game::ReadSaveFile(vars, my_dat_), ui::InOutError);
    } else {
      EXPECT_NO_THROW(game::ReadSaveFile(vars, my_dat_));
    }
    std::vector<std::int64_t> expected = c.first_numbers;
    // Pads the list to the full 522 numbers. A file that merely ends early gives 0 for the rest,
    // whereas a bad number stops the read and leaves 77 from that number on.
    expected.resize(SavedNumbers(vars).size(), c.fails ? kUntouched : 0);
    EXPECT_EQ(vars.hi_name, c.name);
    EXPECT_EQ(SavedNumbers(vars), expected);
  }
}

TEST_F(SaveFileTest, ReadErrorsNameTheFileAndWhatFailed) {
  WriteBytes("n\r\n1\r\n\r\n12a\r\n");
  game::GameVars vars;
  try {
    game::ReadSaveFile(vars, my_dat_);
    ADD_FAILURE() << "no error";
  } catch (const ui::InOutError& error) {
    EXPECT_THAT(error.what(), HasSubstr(my_dat_.string() + " の 4 行目「12a」"));
    EXPECT_TRUE(test_support::IsJapaneseNaming(error.what(), my_dat_));
  }

  vars = UntouchedVars();
  // A missing file and a folder both have to fail before anything is stored, which is why the name
  // is still the old one afterwards.
  for (const fs::path& path : {folder_ / "missing.dat", folder_}) {
    try {
      game::ReadSaveFile(vars, path);
      ADD_FAILURE() << "no error for " << path;
    } catch (const ui::InOutError& error) {
      EXPECT_TRUE(test_support::IsJapaneseNaming(error.what(), path));
    }
    EXPECT_EQ(vars.hi_name, "untouched");
  }
}

TEST_F(SaveFileTest, ReadsTheNameList) {
  // The first name is in CP932. Unlike the blank lines between numbers, the empty line here is an
  // entry of its own, and the blank after Moss is kept.
  WriteBytes("\x83\x7A\x83\x5E\x83\x8B\r\n\r\nMoss \n");
  game::GameVars vars;
  vars.name_tbl.fill("old");
  game::ReadNameList(vars, my_dat_);
  EXPECT_EQ(vars.name_tbl[0], "ホタル");
  EXPECT_EQ(vars.name_tbl[1], "");
  EXPECT_EQ(vars.name_tbl[2], "Moss ");
  // Entries beyond the end of the file are emptied and do not keep their old names.
  for (std::size_t i = 3; i < vars.name_tbl.size(); ++i) EXPECT_EQ(vars.name_tbl[i], "") << i;
  EXPECT_THROW(game::ReadNameList(vars, folder_ / "missing.dat"), ui::InOutError);
}

TEST_F(SaveFileTest, WritesTheKnownLayout) {
  game::GameVars vars;
  vars.hi_name = "ﾎﾀﾙﾋﾞｰﾑ";
  vars.score = -5;
  vars.lv = 2147483647;
  vars.hp = -2147483648;
  vars.stage = 10;
  vars.stock[0] = 255;
  vars.stock[512] = 1;
  game::WriteSaveFile(vars, my_dat_);

  // Half-width kana take one byte each in CP932. The five zeros after the third number are the
  // fields this test never set, and then come the stage and the first count.
  std::string expected =
      "\xCE\xC0\xD9\xCB\xDE\xB0\xD1\r\n-5\r\n2147483647\r\n-2147483648\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
      "10\r\n255\r\n";
  // Counts 1 to 511 are zero; count 512, the last one, is the 1 after them.
  for (int i = 0; i < 511; ++i) expected += "0\r\n";
  expected += "1\r\n";
  EXPECT_EQ(ReadBytes(), expected);
}

TEST_F(SaveFileTest, WriteThenReadGivesEverySavedValueBack) {
  const game::GameVars saved = SampleVars();
  game::WriteSaveFile(saved, my_dat_);
  // Loading over marked variables makes a value that the reader missed show up as 77.
  game::GameVars loaded = UntouchedVars();
  game::ReadSaveFile(loaded, my_dat_);
  EXPECT_EQ(loaded.hi_name, saved.hi_name);
  EXPECT_EQ(SavedNumbers(loaded), SavedNumbers(saved));
}

TEST_F(SaveFileTest, ANameThatIsNotValidCp932SurvivesLoadAndSave) {
  // No characters, a lead byte cut off by a blank, an unassigned pair and two duplicate codes.
  std::string file = "\x80\xA0\xFD\xFF\x81 \x85\x40\xED\x40\xFA\x4A\x81\r\n";
  // The full 522 numbers are needed for the file to come back byte for byte, since the writer puts
  // out every field and count.
  for (int i = 0; i < 522; ++i) file += "3\r\n";
  WriteBytes(file);
  game::GameVars vars;
  game::ReadSaveFile(vars, my_dat_);
  game::WriteSaveFile(vars, my_dat_);
  EXPECT_EQ(ReadBytes(), file);
}

TEST_F(SaveFileTest, ALineEndInTheNameDoesNotShiftTheNumbers) {
  game::GameVars saved = SampleVars();
  // Written as it is, the name would take up two lines and "lines" would be read as the first
  // number. The writer puts a question mark in place of the line end.
  saved.hi_name = "two\nlines";
  game::WriteSaveFile(saved, my_dat_);
  game::GameVars loaded;
  game::ReadSaveFile(loaded, my_dat_);
  EXPECT_EQ(loaded.hi_name, "two?lines");
  EXPECT_EQ(SavedNumbers(loaded), SavedNumbers(saved));
}

// The real file operations, with the n-th one failing and writes taking at most 1000 bytes.
class FailingFileSystem : public game::SaveFileSystem {
 public:
  // Calls are counted from 1, so fail_at 0 never matches and every call goes through to the real
  // operation.
  explicit FailingFileSystem(int fail_at) : fail_at_(fail_at) {}

  int calls() const { return calls_; }
  const std::string& failed() const { return failed_; }

  // The operations return an errno value, with 0 for success. An injected failure returns before
  // the real operation is reached, so nothing on disk changes; Close is the exception.
  int RealPath(const fs::path& path, fs::path& real) override {
    return Step("real path") ? EIO : real_.RealPath(path, real);
  }
  int Stat(const fs::path& path, mode_t& mode) override {
    return Step("stat") ? EIO : real_.Stat(path, mode);
  }
  int CheckWritable(const fs::path& path) override {
    return Step("check writable") ? EIO : real_.CheckWritable(path);
  }
  int CreateExclusive(const fs::path& path, int& fd) override {
    return Step("create") ? EIO : real_.CreateExclusive(path, fd);
  }
  int SetMode(int fd, mode_t mode) override {
    return Step("set mode") ? EIO : real_.SetMode(fd, mode);
  }
  // The cap makes one save take several partial writes, so the writer has to go on from the amount
  // reported in written.
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    return Step("write") ? ENOSPC
                         : real_.Write(fd, data, std::min<std::size_t>(size, 1000), written);
  }
  int Sync(int fd) override { return Step("sync") ? EIO : real_.Sync(fd); }
  // The descriptor is really closed before the failure is reported, so the injected error does not
  // leak it.
  int Close(int fd) override {
    const int error = real_.Close(fd);
    return Step("close") ? EIO : error;
  }
  int Rename(const fs::path& from, const fs::path& to) override {
    return Step("rename") ? EIO : real_.Rename(from, to);
  }
  int Remove(const fs::path& path) override { return Step("remove") ? EIO : real_.Remove(path); }
  int SyncFolder(const fs::path& folder) override {
    return Step("sync folder") ? EIO : real_.SyncFolder(folder);
  }

 private:
  // Counts the call and tells whether it is the one to fail, noting its name for the test. Calls
  // after it succeed again, so the writer's clean-up can do its work.
  bool Step(const char* name) {
    if (++calls_ != fail_at_) return false;
    failed_ = name;
    return true;
  }

  game::SaveFileSystem& real_ = game::SystemFileSystem();
  int fail_at_;
  int calls_ = 0;
  std::string failed_;
};

TEST_F(SaveFileTest, AFailureAtAnyStepKeepsTheOldSave) {
  const std::string old_save = "old\r\n1\r\n";
  WriteBytes(old_save);
  // A run without failures comes first. It tells how many calls a save makes, and it leaves the
  // complete new save for the comparison below.
  FailingFileSystem counting(0);
  game::WriteSaveFile(SampleVars(), my_dat_, counting);
  const std::string new_save = ReadBytes();
  ASSERT_GT(counting.calls(), 10);  // Several writes, so a failure between two is tried.

  for (int step = 1; step <= counting.calls(); ++step) {
    // Put back in every round, because a failure in the last steps can leave the new save in
    // place.
    WriteBytes(old_save);
    FailingFileSystem files(step);
    try {
      game::WriteSaveFile(SampleVars(), my_dat_, files);
      ADD_FAILURE() << "no error at step " << step;
    } catch (const ui::InOutError& error) {
      EXPECT_TRUE(test_support::IsJapaneseNaming(error.what(), my_dat_));
    }
    SCOPED_TRACE(files.failed());
    // Once renamed, the new save is all there; only its folder entry may not be on disk yet.
    EXPECT_EQ(ReadBytes(), files.failed() == "sync folder" ? new_save : old_save);
    // Whatever step failed, the temporary file must be gone too.
    EXPECT_EQ(FolderEntries(), std::vector<fs::path>{my_dat_});
  }
}

TEST_F(SaveFileTest, AWriteThatMakesNoProgressIsAnError) {
  class StalledWrites : public FailingFileSystem {
   public:
    StalledWrites() : FailingFileSystem(0) {}
    // Reports success without taking a byte. A loop that only looked at the error code would go on
    // forever.
    int Write(int, const char*, std::size_t, std::size_t& written) override {
      written = 0;
      return 0;
    }
  } files;
  WriteBytes("old\r\n");
  EXPECT_THROW(game::WriteSaveFile(SampleVars(), my_dat_, files), ui::InOutError);
  EXPECT_EQ(ReadBytes(), "old\r\n");
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{my_dat_});
}

TEST_F(SaveFileTest, TheNewSaveKeepsTheOldPermissions) {
  WriteBytes("old\r\n");
  // The new save is a separate file that is renamed over the old one, so it would not take over
  // these permissions by itself.
  fs::permissions(my_dat_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  game::WriteSaveFile(SampleVars(), my_dat_);
  EXPECT_EQ(fs::status(my_dat_).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(SaveFileTest, AReadOnlySaveIsRefusedToEveryUserRootIncluded) {
  WriteBytes("old\r\n");
  fs::permissions(my_dat_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Renaming over a file needs write access to the folder, not to the file. With the folder open
  // to everyone, only a check of the save itself can refuse, and for root even the system's own
  // permission check would let the write through.
  fs::permissions(folder_, fs::perms::all);
  EXPECT_THROW(game::WriteSaveFile(SampleVars(), my_dat_), ui::InOutError) << "as " << geteuid();
  const fs::path writable = folder_ / "writable.dat";
  {
    test_support::RunAsNobody nobody;
    // The test is skipped where nobody cannot reach or write the folder, since a refusal would
    // then say nothing about the file's permissions.
    if (!nobody.usable() || access(folder_.c_str(), W_OK | X_OK) != 0) {
      GTEST_SKIP() << "cannot save as nobody into " << folder_;
    }
    // The folder is writable, so the refusal below is the read-only file's.
    ASSERT_NO_THROW(game::WriteSaveFile(SampleVars(), writable));
    EXPECT_THROW(game::WriteSaveFile(SampleVars(), my_dat_), ui::InOutError);
  }
  // Removed so that the folder check below expects the old save alone.
  fs::remove(writable);
  EXPECT_EQ(ReadBytes(), "old\r\n");
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{my_dat_});
}

TEST_F(SaveFileTest, TemporaryFilesOfKilledSavesAreRemovedByTheNextSave) {
  const fs::path live = folder_ / "my.dat.77.tmp";
  // Leftovers carry a number before .tmp, with or without "rescue" in front of it. The names in
  // the next list lack the number or belong to another file, and must stay.
  const fs::path ours[] = {folder_ / "my.dat.123.tmp", folder_ / "my.dat.rescue.9.tmp"};
  const fs::path others[] = {folder_ / "my.dat.damaged", folder_ / "my.dat.x.tmp",
                             folder_ / "name.dat.5.tmp", folder_ / "my.dat.tmp"};
  for (const fs::path& path : ours) std::ofstream(path) << "killed";
  for (const fs::path& path : others) std::ofstream(path) << "kept";
  std::ofstream(live) << "being written";
  // A lock from flock belongs to the open file, so it also holds against a second open in the same
  // process. That lets this descriptor play the part of another running game.
  const int fd = open(live.c_str(), O_RDONLY);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);

  game::WriteSaveFile(SampleVars(), my_dat_);
  // Closing gives up the lock, so it must not happen before the save has looked for leftovers.
  close(fd);
  for (const fs::path& path : ours) EXPECT_FALSE(fs::exists(path)) << path;
  for (const fs::path& path : others) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(live)) << "another game is still writing it";
}

TEST_F(SaveFileTest, ASecondGameStartingMidSaveLeavesTheTemporaryThatIsWrittenAndTakesAKilledOne) {
  // The start of a second copy of the game on this save, between the first's writes.
  class SecondStartWhileWriting : public FailingFileSystem {
   public:
    explicit SecondStartWhileWriting(const fs::path& save) : FailingFileSystem(0), save_(save) {}
    // By the time of the sync the temporary has been written but not yet renamed, which is when a
    // clean-up by another game could take it away.
    int Sync(int fd) override {
      game::RemoveLeftoverTemporaries(save_);
      return FailingFileSystem::Sync(fd);
    }

   private:
    fs::path save_;
  } files(my_dat_);
  WriteBytes("old\r\n");
  // A killed game's: made as a save makes it, then no longer held.
  const fs::path killed = folder_ / "my.dat.4242.tmp";
  int fd = -1;
  ASSERT_EQ(game::SystemFileSystem().CreateExclusive(killed, fd), 0);
  ASSERT_EQ(game::SystemFileSystem().Close(fd), 0);

  // If the clean-up had removed the temporary, the rename would find no file and the save would
  // throw.
  EXPECT_NO_THROW(game::WriteSaveFile(SampleVars(), my_dat_, files))
      << "the second start took the temporary being written";
  EXPECT_EQ(ReadBytes(), game::SaveFileText(SampleVars()));
  // The killed game's file must be gone, and the save's own temporary has become my.dat.
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{my_dat_});
}

}  // namespace
