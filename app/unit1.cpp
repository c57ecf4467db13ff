/*
 * Assembles the game's window and ties its events to the handlers. The constructor has
 * CreateControls build the controls, then starts the mixer, sets the timer and calls
 * ConnectHandlers. That order is needed: the control pointers have no value until CreateControls
 * has run, and both the focus and the handlers use them. The path functions build on the folders
 * handed in at construction, which never change afterwards.
 */
#include "app/unit1.h"

#include "ui/translation.h"

namespace game {

namespace {
constexpr int kDesignClientWidth = 370;
constexpr int kDesignClientHeight = 431;
constexpr ui::TColor kBackground = 0x80FF80;
}  // namespace

// Keeps vars and random_source by reference, so the caller must let them outlive the form; audio
// and folders are moved in and belong to it.
TForm1::TForm1(ui::Application& app, GameVars& vars, RandomSource& random_source,
               std::unique_ptr<wavemix::AudioOutput> audio, GameFolders folders)
    : ui::Form(app, "Form1", kDesignClientWidth, kDesignClientHeight),
      g(vars),
      random(random_source),
      WaveMix1(std::move(audio)),
      Timer1(app),
      folders_(std::move(folders)) {
  // TRANSLATORS: the window's title.
  SetCaption(ui::Tr("ＭＯＳＳ ＲＥＥＦ　ver1.1 remade by the MOSS REEF team"));
  SetColor(kBackground);
  SetFont({"ＭＳ Ｐゴシック", 16, true, true, ui::clBlack});
  CreateControls();
  SetFocusedControl(name_l);
  // PlaySe uses just one of these three, channel 0, so a new effect takes the place of the last.
  WaveMix1.Channels = 3;
  WaveMix1.Activate();
  Timer1.Interval = 50;
  ConnectHandlers();
}

// Each handler captures this, so the form has to stay at one address for as long as its controls
// and timer can call back.
void TForm1::ConnectHandlers() {
  OnClose = [this] { FormClose(); };
  OnCloseFailed = [this](const std::exception& error) { FormCloseFailed(error); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
  // Lets the timer rest once another status refresh would change nothing.
  Timer1.MayRest = [this] { return StatusSettled(); };
  Button5->OnClick = [this] { Button5Click(); };
  Button4->OnClick = [this] { Button4Click(); };
  Button1->OnClick = [this] { Button1Click(); };
  BitBtn1->OnClick = [this] { BitBtn1Click(); };
  Button3->OnClick = [this] { Button3Click(); };
  b5->OnClick = [this] { b5Click(); };
  b0->OnClick = [this] { b0Click(); };
  b1->OnClick = [this] { b1Click(); };
  b3->OnClick = [this] { b3Click(); };
  b6->OnClick = [this] { b6Click(); };
  b2->OnClick = [this] { b2Click(); };
  b4->OnClick = [this] { b4Click(); };
  s0->OnClick = [this] { s0Click(); };
  // The cancel buttons of the summon box and the item box share one handler, so a change to
  // s0Click affects both boxes.
  Button6->OnClick = [this] { s0Click(); };
  s1->OnClick = [this] { s1Click(); };
  s2->OnClick = [this] { s2Click(); };
  s3->OnClick = [this] { s3Click(); };
  s4->OnClick = [this] { s4Click(); };
  s5->OnClick = [this] { s5Click(); };
  s6->OnClick = [this] { s6Click(); };
  s7->OnClick = [this] { s7Click(); };
  s8->OnClick = [this] { s8Click(); };
  i1->OnClick = [this] { i1Click(); };
  i2->OnClick = [this] { i2Click(); };
  i3->OnClick = [this] { i3Click(); };
  i4->OnClick = [this] { i4Click(); };
  i5->OnClick = [this] { i5Click(); };
  i6->OnClick = [this] { i6Click(); };
  i7->OnClick = [this] { i7Click(); };
  i8->OnClick = [this] { i8Click(); };
  cga->OnClick = [this] { cgaClick(); };
  cgb->OnClick = [this] { cgbClick(); };
}

std::filesystem::path TForm1::CgPath(const std::string& name) const {
  return folders_.data / "cg" / name;
}

// In a portable run this dat folder is also the saves folder, so my.dat lies among these files.
std::filesystem::path TForm1::DatPath(const std::string& name) const {
  return folders_.data / "dat" / name;
}

// With an empty saves folder this gives the bare name my.dat and not an empty path, so a test for
// having no folder must look at folders_.saves.
std::filesystem::path TForm1::SavePath() const { return folders_.saves / "my.dat"; }

}  // namespace game
