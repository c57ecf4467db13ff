/*
 * Installs the built game under a scratch root, starts it in an Xvfb session through the command
 * its desktop entry names, and checks what the player sees and what lands on disk. Tree records
 * the installed files before the game runs, and a second call after it has exited must give an
 * equal map. The small helpers turn the desktop entry, the icon bitmap and the PNG headers into
 * values to compare with window properties and file contents. Order matters: the window has to be
 * painted before START is clicked, and the process has to be gone before its save is read.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "state/save_file.h"
#include "tests/support/built_game.h"
#include "tests/support/fixture_files.h"
#include "tests/support/screenshots.h"
#include "tests/support/x11_session.h"
#include "ui/bitmap.h"
#include "ui/color.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadFileBytes;
using test_support::X11Session;

// Every file and folder below root with its permissions and bytes.
std::map<fs::path, std::string> Tree(const fs::path& root) {
  std::map<fs::path, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string& seen = tree[entry.path()];
    // The mode is written in decimal, so a folder with mode 0755 becomes "493:" and nothing more.
    // symlink_status gives a link's own permissions instead of its target's.
    seen = std::to_string(static_cast<int>(entry.symlink_status().permissions())) + ":";
    if (entry.is_regular_file()) seen += ReadFileBytes(entry.path());
  }
  return tree;
}

// The value of a key of the desktop entry's main group.
std::string DesktopEntryValue(const fs::path& desktop_file, const std::string& key) {
  std::ifstream in(desktop_file);
  // The first matching line wins. Because the "=" belongs to the prefix, "Name" passes over
  // "Name[ja]=..."; a missing file or key gives an empty string.
  for (std::string line; std::getline(in, line);)
    if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
  return {};
}

// _NET_WM_ICON's bytes for one picture: width, height, then the pixels as 32-bit ARGB.
std::string NetWmIcon(const ui::Bitmap& icon) {
  std::string bytes;
  auto append = [&](std::uint32_t value) {
    // Four bytes per value in the machine's own order: a 2x1 icon gives 4 * (2 + 2) = 16 bytes.
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
  };
  append(static_cast<std::uint32_t>(icon.width));
  append(static_cast<std::uint32_t>(icon.height));
  for (ui::Pixel p : icon.pixels) append(p);
  return bytes;
}

// A width or height in a PNG's header, big-endian at the offset.
int PngSide(const std::string& png, std::size_t at) {
  int side = 0;
  // The bytes 00 00 01 00 give 256. Without the unsigned cast, a byte of 0x80 or more could be
  // sign-extended and overwrite the higher bits. The caller must make sure that four bytes exist
  // at the offset.
  for (std::size_t i = at; i < at + 4; ++i) side = side << 8 | static_cast<unsigned char>(png[i]);
  return side;
}

TEST(InstalledGameEndToEndTest, StartsFromItsMenuEntrySavesInThePlayersFolderOnly) {
  if (!X11Session::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
  test_support::TempDir root, home;
  // DESTDIR is put before the prefix, so /usr ends up as root/usr and the machine's own /usr is
  // left alone. The quotes keep paths with spaces in one piece.
  const std::string install = std::string("DESTDIR='") + root.path().string() + "' '" +
                              MOSS_CMAKE_COMMAND + "' --install '" + MOSS_BUILD_DIR +
                              "' --prefix /usr > /dev/null";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  const fs::path usr = root.path() / "usr";
  const auto installed = Tree(root.path());
  const fs::path desktop = usr / "share/applications/moss_reef.desktop";

  // The menu starts what its Exec line names on the PATH, which holds the installed bin/.
  X11Session x;
  const fs::path data_home = home.path() / "data";
  const pid_t pid = x.Start({(usr / "bin" / DesktopEntryValue(desktop, "Exec")).string()},
                            {"HOME=" + home.path().string(), "XDG_DATA_HOME=" + data_home.string(),
                             "XDG_STATE_HOME", "XDG_CONFIG_HOME"});
  const X11Session::WindowHandle window = x.FindWindow(test_support::kGameTitle, 20000);
  x.WaitMapped(window, 20000);

  // Grouped under the entry, with the entry's icon.
  const std::string wm_class = x.ReadProperty(window, "WM_CLASS").bytes;
  // WM_CLASS holds two strings, each ended by a null; the first one is compared.
  EXPECT_EQ(wm_class.substr(0, wm_class.find('\0')), DesktopEntryValue(desktop, "StartupWMClass"));
  const ui::Bitmap face = ui::LoadBitmapFile(usr / "share/moss_reef/cg/icon.bmp");
  EXPECT_EQ(x.ReadProperty(window, "_NET_WM_ICON").bytes, NetWmIcon(ui::Enlarged(face, 4)));
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    const std::string png =
        ReadFileBytes(usr / "share/icons/hicolor" / (side + "x" + side) / "apps/moss_reef.png");
    SCOPED_TRACE(side);
    // The width takes bytes 16 to 19 and the height 20 to 23, so PngSide needs 24 bytes before it
    // may read.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(PngSide(png, 16), size) << "the width in its header";
    EXPECT_EQ(PngSide(png, 20), size) << "the height";
  }

  // The title picture, from the installed data, then START.
  auto painted = [&](const ui::Bitmap& s) {
    // The height is tested first, so a window of another size is turned down before its pixel is
    // looked up.
    return s.height == 383 && ui::ToTColor(s.at(100, 100)) != 0x80FF80u;
  };
  // Polls every 100 ms for up to 20 seconds. Running out of time is no failure here, so the
  // screenshot is still saved before the assertion below ends the test.
  for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       !painted(x.Capture(window)) && std::chrono::steady_clock::now() < give_up;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  test_support::SaveScreenshot(x.Capture(window), "installed_title");
  ASSERT_TRUE(painted(x.Capture(window)));
  x.Click(window, test_support::kStartButton);
  // The same kind of wait, now until the pixel at (190, 240) changes colour.
  for (auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
       ui::ToTColor(x.Capture(window).at(190, 240)) == 0x404000u &&
       std::chrono::steady_clock::now() < give_up;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(ui::ToTColor(x.Capture(window).at(190, 240)), 0x404000u) << "the name panel is gone";
  x.RequestClose(window);
  // The save and the installed tree are read below, so the process must have finished writing.
  ASSERT_EQ(x.WaitForExit(pid, 10000), std::optional<int>(0));

  // Compared inside EXPECT_TRUE, so a failure doesn't print the bytes of every installed file.
  EXPECT_TRUE(Tree(root.path()) == installed) << "nothing changed below the prefix";

  // A new player's game, one start further, in a folder that is theirs alone.
  const fs::path saves = data_home / "moss_reef";
  ASSERT_TRUE(fs::is_directory(saves));
  game::GameVars expected;
  game::ReadSaveFile(expected, usr / "share/moss_reef/dat/my.dat");
  // The run began from the installed my.dat and counts as one start, so travel is the one value
  // that may differ from it.
  expected.travel += 1;
  EXPECT_EQ(ReadFileBytes(saves / "my.dat"), game::SaveFileText(expected));
  EXPECT_EQ(fs::status(saves).permissions(), fs::perms::owner_all);
  // The one entry is my.dat, so a temporary file left beside it would fail here.
  EXPECT_EQ(std::distance(fs::directory_iterator(saves), fs::directory_iterator()), 1);
  EXPECT_FALSE(fs::exists(home.path() / ".local")) << "nothing but the data folder";

  // English, from the catalogue below share/locale, in the game and in the menu.
  EXPECT_TRUE(fs::is_regular_file(usr / "share/locale/en/LC_MESSAGES/moss_reef.mo"));
  EXPECT_EQ(DesktopEntryValue(desktop, "Name"), "MOSS REEF");
  EXPECT_EQ(DesktopEntryValue(desktop, "Name[ja]"), "ＭＯＳＳ ＲＥＥＦ");
  const pid_t english = x.Start(
      {(usr / "bin" / DesktopEntryValue(desktop, "Exec")).string()},
      {"HOME=" + home.path().string(), "XDG_DATA_HOME=" + data_home.string(), "LANG=en_US.UTF-8"});
  x.RequestClose(x.FindWindow("MOSS REEF", 20000));
  EXPECT_EQ(x.WaitForExit(english, 10000), std::optional<int>(0));
}

}  // namespace
