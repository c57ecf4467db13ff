#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_folders.h"
#include "state/game_vars.h"
#include "state/random.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/container.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/gauge.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/timer.h"
#include "wavemix/wave_mix.h"

namespace game {

// The one window of the game: every control at its design state, the handlers and the
// presentation idioms they all use.
class TForm1 : public ui::Form {
 public:
  TForm1(ui::Application& app, GameVars& vars, RandomSource& random,
         std::unique_ptr<wavemix::AudioOutput> audio, GameFolders folders);

  GameVars& g;
  RandomSource& random;

  // Drawn controls, in their stacking order.
  ui::TLabel* Label2;
  ui::TImage* cg;
  ui::TImage* bak;
  ui::TLabel* state_l;
  ui::TLabel* moji_l;
  ui::TGauge* e_state2;
  ui::TLabel* e_state_l;
  ui::TImage* bak2;
  ui::TLabel* score_l;
  ui::TLabel* combo_l;
  ui::TGauge* hp_l;
  ui::TGauge* exp_l;
  ui::TLabel* state_l4;
  ui::TLabel* Label4;
  // Windowed controls, in their stacking order.
  ui::TButton* b1;
  ui::TButton* b2;
  ui::TButton* b3;
  ui::TButton* b4;
  ui::TButton* b5;
  ui::TButton* b0;
  ui::TButton* BitBtn1;
  ui::TButton* Button1;
  ui::TMemo* pass_l;
  ui::TButton* Button3;
  ui::TPanel* entry_box;
  ui::TLabel* Label3;
  ui::TEdit* name_l;
  ui::TButton* Button5;
  ui::TButton* b6;
  ui::TButton* Button4;
  ui::TGroupBox* S_box;
  ui::TButton* s1;
  ui::TButton* s2;
  ui::TButton* s3;
  ui::TButton* s4;
  ui::TButton* s5;
  ui::TButton* s6;
  ui::TButton* s7;
  ui::TButton* s8;
  ui::TButton* s0;
  ui::TImage* cga;
  ui::TGroupBox* i_box;
  ui::TLabel* Label1;
  ui::TButton* i1;
  ui::TButton* i2;
  ui::TButton* i3;
  ui::TButton* i4;
  ui::TButton* i5;
  ui::TButton* i6;
  ui::TButton* i7;
  ui::TButton* i8;
  ui::TButton* Button6;
  ui::TImage* cgb;

  wavemix::TWaveMix WaveMix1;
  ui::TTimer Timer1;
  wavemix::WaveHandle se_wave = 0;
  wavemix::WaveHandle se_wave2 = 0;

  // The game's own files, and the player's my.dat.
  std::filesystem::path CgPath(const std::string& name) const;
  std::filesystem::path DatPath(const std::string& name) const;
  std::filesystem::path SavePath() const;

  // The presentation idioms.
  void PlaySe(const std::string& name);
  void ShowScene(const std::string& name);
  void RedrawScene();
  // A 100 × 150 picture doubled onto the scene, its top edge at top.
  void DrawDoubled(const ui::TImage& picture, int top = 0);
  void Repaint() { Update(); }
  void Pause(int k);
  void AppendMarks(const std::string& mark, int n);
  // A cry that grows: all of it but its last n characters at once, then those one by one as marks.
  void AppendCry(const std::string& cry, int n);
  void Flash(ui::TColor color, int n);
  void SetMessage(const std::string& text) { moji_l->SetCaption(text); }
  void AddLine(const std::string& text) { moji_l->SetCaption(moji_l->Caption() + "\r" + text); }
  void Append(const std::string& text) { moji_l->SetCaption(moji_l->Caption() + text); }
  void EnableCommands();
  void DisableCommands();

  void AddScore(std::int32_t points);

  // Program start, name entry, hint and close.
  void FormCreate();
  void FormClose();
  // A close forced by a signal whose save failed: the progress goes to a rescue file.
  void FormCloseFailed(const std::exception& error);
  void FormDestroy();
  void Button5Click();
  void Button4Click();
  void Timer1Timer();
  // Status and save file.
  void ShowStatus();
  void LoadData();
  void SaveData();
  // Saves when the progress differs from what the save file holds: where a session may end
  // without a word, after every handler.
  void SaveIfChanged();
  // The debug row.
  void Button1Click();
  void BitBtn1Click();
  void Button3Click();
  // The password panel.
  void b5Click();
  // Exploring.
  void b0Click();
  void NewEnemy();
  // The battle.
  void EnemyTurn();
  void b1Click();
  void b3Click();
  void b6Click();
  void Judge();
  // The summon box and the summons.
  void b2Click();
  void s0Click();
  void s1Click();
  void s2Click();
  void s3Click();
  void s4Click();
  void s5Click();
  void s6Click();
  void s7Click();
  void s8Click();
  void SlideSummon(const std::string& file);
  // The item box and the items.
  void b4Click();
  void i1Click();
  void i2Click();
  void i3Click();
  void i4Click();
  void i5Click();
  void i6Click();
  void i7Click();
  void i8Click();
  void FlashStone(int passes, int hold);
  // Cashing in a full set of stones.
  void cgaClick();
  void cgbClick();

 private:
  void CreateControls();
  void CreateStoneBoxes();
  void ConnectHandlers();
  void StartBattle();
  void Die();
  void Win();

  // What the status display last showed: an idle refresh of an unchanged game is one compare.
  struct StatusInputs {
    std::string p_name, e_name;
    std::array<std::int32_t, 13> values{};
    std::array<std::uint8_t, 16> stones{};
  };
  bool StatusShown(const StatusInputs& shown) const;
  // The next refresh would find the display showing the game as it is, gauges settled.
  bool StatusSettled() const;
  void NoteStatusShown(StatusInputs& shown) const;
  StatusInputs status_shown_;
  // A gauge given its progress before its maximum settles on the second refresh.
  int status_refreshes_alike_ = 0;

  const GameFolders folders_;
  // my.dat failed to load: a copy of it is kept before the first save replaces it.
  bool keep_damaged_save_ = false;
  // The save file's text as last read or written; empty while the file holds something else.
  std::string saved_text_;
};

}  // namespace game
