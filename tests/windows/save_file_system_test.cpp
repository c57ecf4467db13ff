/*
 * Runs the save code against the real Windows file system: replacing a save, refusing a read-only
 * one, clearing leftover temporaries, following symbolic links and copying a damaged save. Each
 * test starts in a fresh scratch folder that holds an empty dat folder, so a test first puts there
 * whatever old save, temporary or link it needs. The checks compare raw bytes and, in many tests,
 * the full list of names in the folder, which also exposes a stray temporary file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "state/kept_saves.h"
#include "state/save_file.h"
#include "tests/support/fixture_files.h"
#include "ui/errors.h"
#include "ui/windows_api.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Returns equal values at every call, so a test can write one copy and build the expected text
// from another.
game::GameVars Progress() {
  game::GameVars vars;
  vars.hi_name = "ミネコ";
  vars.score = 1234;
  vars.lv = 7;
  vars.stage = 3;
  vars.stock[1] = 9;
  // Index 512, far from the other entry set, is read back after the round trip to show that high
  // entries survive.
  vars.stock[513 - 1] = 255;
  return vars;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no promised order, so the names are sorted before they are compared
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// The save in a folder whose name the ANSI code page may not hold.
class WindowsSaveTest : public ::testing::TestWithParam<const char8_t*> {
 protected:
  void SetUp() override {
    // The parameter is char8_t, so fs::path reads it as UTF-8; a plain char string would go
    // through the ANSI code page and could lose the name.
    folder_ = scratch_.path() / fs::path(GetParam()) / "dat";
    fs::create_directories(folder_);
    my_dat_ = folder_ / "my.dat";
  }

  test_support::TempDir scratch_;
  fs::path folder_;
  fs::path my_dat_;
};

TEST_P(WindowsSaveTest, ReplacesTheOldSaveWithTheSameBytesAsLinuxAndNoTemporaryFile) {
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the save has to replace it.
  std::ofstream(my_dat_, std::ios::binary) << "old\r\n1\r\n";
  game::WriteSaveFile(Progress(), my_dat_);
  const std::string bytes = test_support::ReadFileBytes(my_dat_);
  EXPECT_EQ(bytes, game::SaveFileText(Progress()));
  // CR LF as written, never CR CR LF from a text-mode stream.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 523);
  // As many CRs as LFs, with no doubled CR, rules out a second newline translation.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 523);
  EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"my.dat"});

  game::GameVars loaded;
  game::ReadSaveFile(loaded, my_dat_);
  EXPECT_EQ(loaded.hi_name, "ミネコ");
  EXPECT_EQ(loaded.score, 1234);
  EXPECT_EQ(loaded.stock[513 - 1], 255);
}

TEST_P(WindowsSaveTest, ARepeatedSaveReplacesItsOwnFile) {
  game::WriteSaveFile(Progress(), my_dat_);
  game::GameVars later = Progress();
  later.score = 99;
  game::WriteSaveFile(later, my_dat_);
  EXPECT_EQ(test_support::ReadFileBytes(my_dat_), game::SaveFileText(later));
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"my.dat"});
}

TEST_P(WindowsSaveTest, AReadOnlySaveRefusesTheSaveAndStaysAsItWas) {
  std::ofstream(my_dat_, std::ios::binary) << "kept\r\n";
  // The attribute is set only after the old content is written, since a read-only file cannot be
  // opened for writing.
  ASSERT_TRUE(SetFileAttributesW(my_dat_.c_str(), FILE_ATTRIBUTE_READONLY));
  try {
    game::WriteSaveFile(Progress(), my_dat_);
    ADD_FAILURE() << "a read-only save was replaced";
  } catch (const ui::InOutError& error) {
    EXPECT_THAT(error.what(), HasSubstr("読み取り専用のファイルです"));
  }
  EXPECT_EQ(test_support::ReadFileBytes(my_dat_), "kept\r\n");
  EXPECT_EQ(Names(folder_), std::vector<std::string>{"my.dat"});
  // Windows refuses to delete a read-only file, so the attribute comes off again once the checks
  // are done.
  SetFileAttributesW(my_dat_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_P(WindowsSaveTest, AKilledSavesTemporaryFileGoesAtTheNextSaveButOneBeingWrittenStays) {
  const fs::path killed = folder_ / "my.dat.12345.tmp";
  std::ofstream(killed, std::ios::binary) << "half";
  const fs::path written = folder_ / "my.dat.777.tmp";
  // Share mode 0 keeps others from opening or deleting the file until CloseHandle. That open
  // handle is all that tells this temporary from the killed one, as both names have the same form.
  const HANDLE writing = CreateFileW(written.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writing, INVALID_HANDLE_VALUE);
  game::WriteSaveFile(Progress(), my_dat_);
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::exists(written));
  CloseHandle(writing);
}

TEST_P(WindowsSaveTest, ASecondGamesCleanUpLeavesTheTemporaryASaveHoldsAndTakesItOnceLetGo) {
  const fs::path temporary = folder_ / "my.dat.4242.tmp";
  int fd = -1;
  // The descriptor stays open through the first clean-up and is closed before the second, so the
  // same call on the same file must give opposite results.
  ASSERT_EQ(game::SystemFileSystem().CreateExclusive(temporary, fd), 0);
  game::RemoveLeftoverTemporaries(my_dat_);
  EXPECT_TRUE(fs::exists(temporary)) << "held by the save that writes it";
  ASSERT_EQ(game::SystemFileSystem().Close(fd), 0);
  game::RemoveLeftoverTemporaries(my_dat_);
  EXPECT_FALSE(fs::exists(temporary)) << "a killed save's";
}

bool IsLink(const fs::path& path) {
  // For a symbolic link this gives the attributes of the link itself, not of its target. The
  // failure value has all bits set, so without the first test a missing path would pass for a
  // link.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A symbolic link to a save in another folder, absolute or relative, as far as the system makes
// them for a player.
TEST_P(WindowsSaveTest, ASaveThroughASymbolicLinkReplacesTheFileItLeadsToAndKeepsTheLink) {
  const fs::path sync = folder_.parent_path() / "sync";
  fs::create_directories(sync);
  const fs::path real = sync / "my.dat";
  std::ofstream(real, std::ios::binary) << "old\r\n";
  constexpr DWORD kUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  // The relative target is resolved from the folder of the link, so from dat it climbs one level
  // and goes down into sync, reaching the same file as the absolute one.
  for (const fs::path& target : {real, fs::path(L"..\\sync\\my.dat")}) {
    SCOPED_TRACE(target.string());
    // Wine 8 answers that it made the link and makes nothing.
    if (!CreateSymbolicLinkW(my_dat_.c_str(), target.c_str(), kUnprivileged) || !IsLink(my_dat_))
      GTEST_SKIP() << "this system makes no symbolic links (error " << GetLastError() << ")";
    EXPECT_EQ(fs::path(game::RealFile(my_dat_)).filename(), "my.dat");
    game::WriteSaveFile(Progress(), my_dat_);
    EXPECT_EQ(test_support::ReadFileBytes(real), game::SaveFileText(Progress()));
    EXPECT_TRUE(IsLink(my_dat_)) << "the link is kept";
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"my.dat"});
    EXPECT_EQ(Names(sync), std::vector<std::string>{"my.dat"});
    // Deleting a link leaves its target alone. The name must be free again for the next pass and
    // for the dangling link below.
    ASSERT_TRUE(DeleteFileW(my_dat_.c_str()));
  }

  // Windows makes a link even when its target does not exist. The save must then throw and must
  // not create gone.dat, which the list of names in sync confirms.
  ASSERT_TRUE(CreateSymbolicLinkW(my_dat_.c_str(), (sync / "gone.dat").c_str(), kUnprivileged));
  ASSERT_TRUE(IsLink(my_dat_));
  try {
    game::WriteSaveFile(Progress(), my_dat_);
    ADD_FAILURE() << "a link that leads nowhere took the save";
  } catch (const ui::InOutError& error) {
    EXPECT_THAT(error.what(), HasSubstr("リンクの先をたどれません"));
  }
  EXPECT_EQ(Names(sync), std::vector<std::string>{"my.dat"});
  EXPECT_TRUE(IsLink(my_dat_));
  DeleteFileW(my_dat_.c_str());
}

TEST_P(WindowsSaveTest, ADamagedSaveIsCopiedBesideItByteForByte) {
  // The CR LF pairs and the final 0x1A would not survive a text-mode copy on Windows, where the
  // first become LF and the second ends the input.
  const std::string damaged = "\x82\xa0\r\n12abc\r\n\x1a";
  std::ofstream(my_dat_, std::ios::binary) << damaged;
  const fs::path copy = game::KeepDamagedCopy(my_dat_);
  EXPECT_EQ(copy, folder_ / "my.dat.damaged");
  EXPECT_EQ(test_support::ReadFileBytes(copy), damaged);
}

// Every test above runs once for each of these folder names.
INSTANTIATE_TEST_SUITE_P(Folders, WindowsSaveTest,
                         ::testing::Values(u8"plain", u8"ゲーム", u8"Spiel ü"));

}  // namespace
