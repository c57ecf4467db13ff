/*
 * Sets up a game ready to play and watches its repaints. PlayFiles makes the pictures and sounds,
 * and the constructor copies them into the harness's folder. The on_present hook then logs changes
 * of message with their times, and the scene's centre pixel at every repaint. Shown, ShownAt and
 * Frames read those logs, while Scene looks at the current picture. Giving each listed picture its
 * own colour lets a single pixel name the file.
 */
#include "tests/support/play_test.h"

#include <algorithm>
#include <array>

namespace test_support {

namespace {

constexpr std::array<const char*, 35> kPictures{
    "0.bmp",  "trager.bmp", "m.bmp",   "p1.bmp",    "p2.bmp", "p3.bmp", "1.bmp",
    "2.bmp",  "3.bmp",      "4.bmp",   "5.bmp",     "6.bmp",  "7.bmp",  "8.bmp",
    "9.bmp",  "a1.bmp",     "a2.bmp",  "a3.bmp",    "a4.bmp", "a5.bmp", "a6.bmp",
    "a7.bmp", "boss.bmp",   "ex.bmp",  "angel.bmp", "99.bmp", "s1.bmp", "s2.bmp",
    "s3.bmp", "s4.bmp",     "s5a.bmp", "s6.bmp",    "s7.bmp", "s8.bmp", "title.bmp"};

constexpr std::array<const char*, 15> kSounds{"0.wav",     "1.wav",         "2.wav",    "3.wav",
                                              "4.wav",     "5.wav",         "song.wav", "binta.wav",
                                              "pass.wav",  "kuchibeni.wav", "aura.wav", "chies.wav",
                                              "fenix.wav", "stone.wav",     "yatta"};

// Drawn once a run and copied into each game's folder: drawing them is most of a test's time.
const std::filesystem::path& PlayFiles() {
  static TempDir files;
  static const bool made = [] {
    GameHarness maker;
    for (const char* picture : kPictures) maker.AddPicture(picture, PictureColor(picture));
    maker.AddPicture("s5.bmp", 0xFFFFFF, 114, 103);
    for (const char* sound : kSounds) maker.AddSound(sound, 100);
    CopyFolderInto(maker.dir.path(), files.path());
    return true;
  }();
  (void)made;
  return files.path();
}

}  // namespace

ui::TColor PictureColor(const std::string& picture) {
  // Index 6, 1.bmp, gets 0x102030 + 6 * 0x030507 = 0x223E5A. The number grows with the index, so
  // no two are alike even where a byte carries into the next. Names outside the table, s5.bmp
  // among them, are white.
  for (std::size_t i = 0; i < kPictures.size(); ++i)
    if (picture == kPictures[i]) return static_cast<ui::TColor>(0x102030 + 0x030507 * i);
  return ui::clWhite;
}

PlayTest::PlayTest() {
  CopyFolderInto(PlayFiles(), h.dir.path());
  g.wait = 300;
  g.p_name = "ウサ";
  f.Show();
  // As START leaves it: the name entry gone, the explore button free, the empty scene.
  f.entry_box->SetVisible(false);
  f.ShowScene("0.bmp");
  f.Repaint();
  // Hooked up last, so the repaints of the setup above stay out of the logs.
  h.backend.on_present = [this](const auto& present) {
    const std::string& caption = f.moji_l->Caption();
    // Only neighbours are merged: a message that returns after a different one is logged again.
    if (shown.empty() || shown.back().second != caption) shown.emplace_back(present.time, caption);
    centres.push_back(f.cg->Picture().at(100, 150));
  };
}

int PlayTest::Frames(ui::TColor color) const {
  return static_cast<int>(std::count(centres.begin(), centres.end(), ui::ToPixel(color)));
}

void PlayTest::InBattle(std::int32_t e_lv, std::int32_t e_hp) {
  g.battle_f = true;
  g.e_lv = e_lv;
  g.e_name = "ＰＴウーLv" + std::to_string(e_lv);
  // At least 1, even for an enemy placed at 0 HP.
  g.e_maxhp = std::max(e_hp, 1);
  g.e_hp = e_hp;
  // Values a test set before the call are kept; only zero or less gets a default.
  if (g.lv <= 0) g.lv = 1;
  if (g.combo <= 0) g.combo = 1;
  if (g.hp <= 0) g.hp = 50;
  f.ShowScene("1.bmp");
  f.EnableCommands();
  f.b0->SetVisible(false);
  f.ShowStatus();
  f.Repaint();
  // Cleared last, so that a test's logs start from the finished battle scene.
  shown.clear();
  centres.clear();
}

PlayTest::~PlayTest() { EXPECT_TRUE(h.random.Exhausted()) << "scripted draws left over"; }

void PlayTest::Script(std::initializer_list<std::pair<std::int32_t, std::int32_t>> draws) {
  for (auto [n, value] : draws) h.random.Expect(n, value);
}

std::string PlayTest::Scene() const {
  const ui::Pixel centre = f.cg->Picture().at(100, 150);
  for (const char* picture : kPictures)
    if (centre == ui::ToPixel(PictureColor(picture))) return picture;
  return "";
}

std::vector<std::string> PlayTest::Shown() const {
  std::vector<std::string> messages;
  for (const auto& entry : shown) messages.push_back(entry.second);
  return messages;
}

std::int64_t PlayTest::ShownAt(const std::string& message) const {
  // Searched from the end, which gives the start of the message's latest showing.
  for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
    if (entry->second == message) return entry->first;
  ADD_FAILURE() << "never shown: " << message;
  return -1;
}

}  // namespace test_support
