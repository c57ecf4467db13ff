/*
 * Gives the handlers their common ways to play a sound, change the picture, grow the message and
 * switch the command buttons. A scene is loaded into bak and drawn doubled onto cg, so RedrawScene
 * can bring it back after something was drawn over it. The timed effects sleep inside the handler
 * and call Repaint so that each step is seen.
 */
#include <vector>

#include "app/unit1.h"
#include "ui/utf8.h"

namespace game {

void TForm1::PlaySe(const std::string& name) {
  try {
    // Opened before the old wave is freed: if this throws, se_wave still holds the previous
    // handle.
    wavemix::WaveHandle wave = WaveMix1.OpenWave(DatPath(name));
    // The mixer keeps its own reference to a wave it still plays, so the old one can go now.
    if (se_wave) WaveMix1.FreeWave(se_wave);
    se_wave = wave;
    WaveMix1.Play(0, se_wave);
  } catch (const wavemix::Error&) {
    // A sound never fails visibly.
  }
}

void TForm1::ShowScene(const std::string& name) {
  bak->LoadFromFile(CgPath(name));
  RedrawScene();
}

void TForm1::RedrawScene() { DrawDoubled(*bak); }

void TForm1::DrawDoubled(const ui::TImage& picture, int top) {
  cg->Canvas().StretchDraw(picture.Picture(), {0, 0, 100, 150}, {0, top, 200, 300});
}

void TForm1::Pause(int k) {
  Repaint();
  // With the wait of 300 that FormCreate sets, Pause(2) sleeps for 600.
  App().Sleep(k * g.wait);
}

void TForm1::AppendMarks(const std::string& mark, int n) {
  for (int i = 0; i < n; ++i) {
    Append(mark);
    App().Sleep(25);
    Repaint();
  }
}

void TForm1::AppendCry(const std::string& cry, int n) {
  // For "AB!!" and 2 the pieces are "AB", "!" and "!": the first appears at once, the others go
  // through AppendMarks with its delay.
  const std::vector<std::string> pieces = ui::Utf8SplitLast(cry, static_cast<std::size_t>(n));
  Append(pieces[0]);
  for (std::size_t i = 1; i < pieces.size(); ++i) AppendMarks(pieces[i], 1);
}

void TForm1::Flash(ui::TColor color, int n) {
  for (int i = 0; i < n; ++i) {
    cg->Canvas().BrushColor = color;
    cg->Canvas().Rectangle(0, 0, 200, 300);
    // Without this Repaint the scene would cover the colour before it was ever shown.
    Repaint();
    RedrawScene();
    Repaint();
  }
}

void TForm1::EnableCommands() {
  b1->SetEnabled(true);
  b2->SetEnabled(true);
  b3->SetEnabled(true);
  b6->SetEnabled(true);
}

void TForm1::DisableCommands() {
  b1->SetEnabled(false);
  b2->SetEnabled(false);
  // The exploring button comes back as the commands go; EnableCommands does not hide it again.
  b0->SetVisible(true);
  b3->SetEnabled(false);
  b6->SetEnabled(false);
}

}  // namespace game
