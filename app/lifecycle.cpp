/*
 * Carries the form from its start to its end. FormCreate opens the sounds, loads the data and
 * shows the title; Button5Click takes the name and lets play begin; the closing handlers save the
 * progress and free the waves. The progress lives in g throughout, which the status timer displays
 * and the save or the rescue file writes out.
 */
#include <cstdio>
#include <string>

#include "app/unit1.h"
#include "state/kept_saves.h"
#include "state/saturate.h"
#include "state/save_file.h"
#include "ui/errors.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {

namespace {
constexpr int kOuterHeight = 410;
// The extra 48 pixels make room for the debug buttons, which CreateControls places from 404 to
// 429.
constexpr int kOuterHeightWithDebugRow = 458;
constexpr const char* kDebugName = "ﾎﾀﾙﾋﾞｰﾑ";
constexpr const char* kHint = ui::Translatable(
    // TRANSLATORS: the hint box, at most 440 pixels wide.
    "MOSS REEF: remade from scratch by the MOSS REEF team\r"
    "made in 2026\r"
    "\r"
    "pictures, sounds and code: the MOSS REEF team\r"
    "\r"
    "●【WHERE YOU】ボタンで探索し、敵と戦って世界を救おう！\r"
    "●死ぬと点数が0になってしまうよ!\r"
    "●死ぬとアイテムや召喚石はランダムで幾つか失うよ");
}  // namespace

void TForm1::FormCreate() {
  try {
    // If this open fails the second is not tried, and both handles stay 0, which FormDestroy
    // skips.
    se_wave = WaveMix1.OpenWave(DatPath("1.wav"));
    se_wave2 = WaveMix1.OpenWave(DatPath("1.wav"));
  } catch (const wavemix::Error&) {
    // The game goes on without the sound.
  }
  random.Randomize();
  LoadData();
  // Set after LoadData, so this value holds whatever the load left in g.
  g.wait = 300;
  bak->LoadFromFile(CgPath("title.bmp"));
  cga->LoadFromFile(CgPath("s5.bmp"));
  cgb->LoadFromFile(CgPath("s5.bmp"));
  RedrawScene();
  // Also after LoadData, to add this start to the loaded count; at the type's limit the count
  // stays there instead of wrapping.
  g.travel = SaturatingAdd(g.travel, 1);
  SetOuterHeight(kOuterHeight);
}

void TForm1::Button5Click() {
  const std::string name = name_l->Caption();
  // An empty name changes nothing: the entry panel stays up and the player can try again.
  if (name.empty()) return;
  Timer1.SetEnabled(true);
  b5->SetEnabled(true);
  b4->SetEnabled(true);
  PlaySe("1.wav");
  g.p_name = name;
  entry_box->SetVisible(false);
  ShowScene("0.bmp");
  // The name is compared as typed and never goes through Tr, so it is the same in every language.
  // The song replaces the click started above, as both use se_wave.
  if (name == kDebugName) {
    SetOuterHeight(kOuterHeightWithDebugRow);
    PlaySe("song.wav");
  }
  SetMessage(ui::Tr("どうする？"));
}

void TForm1::Button4Click() {
  PlaySe("1.wav");
  App().ShowMessage(ui::Tr(kHint));
  PlaySe("1.wav");
}

void TForm1::Timer1Timer() { ShowStatus(); }

void TForm1::FormClose() { SaveData(); }

void TForm1::FormCloseFailed(const std::exception& error) {
  const std::filesystem::path save = RealFile(SavePath());
  std::string report = "moss_reef: told to end, but the progress could not be saved to " +
                       save.string() + ":\n" + error.what() + "\n";
  // The rescue file has its own try, so the report still reaches standard error when this write
  // fails too; only then is the progress called lost.
  try {
    report += "moss_reef: the progress was written to " + WriteRescueFile(g, save).string() + "\n";
  } catch (const std::exception& rescue) {
    report += std::string(rescue.what()) + "\nmoss_reef: the progress is lost\n";
  }
  std::fputs(ui::ForConsole(report).c_str(), stderr);
}

void TForm1::FormDestroy() {
  // Each wave has its own try, so a failure on one does not keep the other from being freed.
  for (wavemix::WaveHandle wave : {se_wave2, se_wave}) {
    try {
      if (wave) WaveMix1.FreeWave(wave);
    } catch (const wavemix::Error&) {
      // Nothing is left to do with a wave at the end.
    }
  }
  se_wave2 = se_wave = 0;
}

}  // namespace game
