#include "app/unit1.h"

namespace game {

namespace {
constexpr int kDesignClientWidth = 370;
constexpr int kDesignClientHeight = 431;
constexpr ui::TColor kBackground = 0x80FF80;
}  // namespace

TForm1::TForm1(ui::Application& app, GameVars& vars, RandomSource& random_source,
               std::unique_ptr<wavemix::AudioOutput> audio,
               std::function<std::filesystem::path()> program_dir)
    : ui::Form(app, "Form1", kDesignClientWidth, kDesignClientHeight),
      g(vars),
      random(random_source),
      WaveMix1(std::move(audio)),
      Timer1(app),
      program_dir_(std::move(program_dir)) {
  SetCaption("ＭＯＳＳ ＲＥＥＦ　ver1.1 remade by the MOSS REEF team");
  SetColor(kBackground);
  SetFont({"ＭＳ Ｐゴシック", 16, true, true, ui::clBlack});
  CreateControls();
  SetFocusedControl(name_l);
  WaveMix1.Channels = 3;
  WaveMix1.Activate();
  Timer1.Interval = 50;
  ConnectHandlers();
}

void TForm1::ConnectHandlers() {
  OnClose = [this] { FormClose(); };
  OnCloseFailed = [this](const std::exception& error) { FormCloseFailed(error); };
  Timer1.OnTimer = [this] { Timer1Timer(); };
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
}

std::filesystem::path TForm1::CgPath(const std::string& name) const {
  return program_dir_() / "cg" / name;
}

std::filesystem::path TForm1::DatPath(const std::string& name) const {
  return program_dir_() / "dat" / name;
}

}  // namespace game
