#include <algorithm>
#include <string>

#include "state/saturate.h"
#include "stones/stone_box.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {

namespace {

struct ItemShow {
  const char* sound;  // nullptr: the item is silent
  const char* message;
  int passes;
  int hold;
};

// By the item's place in the box, i1 first.
constexpr std::array<ItemShow, 8> kItemShows{{
    {"stone.wav", ui::Translatable("【原石】を使った!!"), 11, 1},
    {nullptr, ui::Translatable("【隕石】を使った!!"), 11, 1},
    {nullptr, ui::Translatable("【魔石】を使った!!"), 11, 1},
    {nullptr, ui::Translatable("【竜王石】を使った!!"), 21, 1},
    {nullptr, ui::Translatable("【緋石】を使った!!"), 31, 5},
    {nullptr, ui::Translatable("【羽石】を使った!!"), 31, 5},
    {nullptr, ui::Translatable("【月石】を使った!!"), 31, 5},
    {nullptr, ui::Translatable("【天石】を使った!!"), 31, 5},
}};

// Spends the item and plays its show; false, and nothing happens, when none is held.
bool UseItem(TForm1& f, int place) {
  std::uint8_t& count = StoneCount(f, kItemStones, place);
  // A byte count would wrap to 255: an emptied stone is never spent.
  if (count == 0) return false;
  const ItemShow& show = kItemShows[place];
  if (show.sound) f.PlaySe(show.sound);
  f.i_box->SetVisible(false);
  --count;
  f.SetMessage(ui::Tr(show.message));
  f.FlashStone(show.passes, show.hold);
  // TRANSLATORS: a mark repeated one by one after an item's line.
  f.AppendMarks(ui::Tr("→"), 13);
  f.Pause(1);
  return true;
}

void TellEffect(TForm1& f, const char* first, const std::string& second) {
  game::TellEffect(f, ui::Tr(first));
  f.Append("\r" + second);
}

// What every item does last: the status at once, and the combo back to 1.
void EndItem(TForm1& f) {
  f.ShowStatus();
  f.g.combo = 1;
}

void RaiseHp(TForm1& f, int place, const char* first, std::int32_t amount) {
  if (!UseItem(f, place)) return;
  // TRANSLATORS: the hit points an item gave.
  TellEffect(f, first, ui::FormatText(ui::Tr("HPが%1$dupした!!"), amount));
  f.g.hp = SaturatingAdd(f.g.hp, amount);
  EndItem(f);
}

}  // namespace

void TForm1::b4Click() {
  PlaySe("4.wav");
  OpenStoneBox(*this, i_box, kItemStones, cgb);
}

void TForm1::FlashStone(int passes, int hold) {
  for (int i = 0; i < passes; ++i) {
    // The first fill takes whatever brush the last drawing left.
    cg->Canvas().Rectangle(0, 0, 200, 300);
    Repaint();
    App().Sleep(hold);
    cg->Canvas().BrushColor = ui::clBlue;
    RedrawScene();
    Repaint();
    App().Sleep(5);
  }
}

void TForm1::i1Click() { RaiseHp(*this, 0, ui::Translatable("限界が伸びる!!"), 10); }

void TForm1::i2Click() { RaiseHp(*this, 1, ui::Translatable("限界が大きく伸びる!!"), 20); }

void TForm1::i3Click() { RaiseHp(*this, 2, ui::Translatable("限界がグンと伸びる!!"), 30); }

void TForm1::i4Click() { RaiseHp(*this, 3, ui::Translatable("限界がものすごく伸びる!!"), 50); }

void TForm1::i5Click() {
  if (!UseItem(*this, 4)) return;
  if (g.battle_f) {
    TellEffect(*this, ui::Translatable("敵に石が攻撃した!!"), ui::Tr("敵のＨＰを半減させた!!"));
    g.e_hp /= 2;
  } else {
    TellEffect(*this, ui::Translatable("限界がほんの少し伸びる!!"),
               ui::FormatText(ui::Tr("HPが%1$dupした!!"), 5));
    g.hp = SaturatingAdd(g.hp, 5);
  }
  EndItem(*this);
}

void TForm1::i6Click() {
  if (!UseItem(*this, 5)) return;
  if (g.battle_f) {
    TellEffect(*this, ui::Translatable("石が黒い羽に変わった!!"),
               ui::Tr("敵のＨＰが２倍になった!!"));
    g.e_hp = SaturatingAdd(g.e_hp, g.e_hp);
  } else {
    TellEffect(*this, ui::Translatable("石が白い羽に変わった!!"), ui::Tr("HPが２倍になった!!"));
    g.hp = SaturatingAdd(g.hp, g.hp);
  }
  EndItem(*this);
}

void TForm1::i7Click() {
  if (!UseItem(*this, 6)) return;
  if (g.battle_f) {
    TellEffect(*this, ui::Translatable("月が魅力を引き出した!!"), ui::Tr("【かわいい】が1up!!"));
    g.kawaii = SaturatingAdd(g.kawaii, 1);
  } else {
    TellEffect(
        *this, ui::Translatable("月が石を照らした!!"),
        // TRANSLATORS: the journeys made, which turn into points.
        ui::FormatText(ui::Tr("TRAVEL:%1$d×10×Comboが点数に加算!!\rTRAVELは0に。"), g.travel));
    AddScore(Saturate(std::int64_t{10} * g.travel));
    g.travel = 0;
  }
  EndItem(*this);
}

void TForm1::i8Click() {
  if (!UseItem(*this, 7)) return;
  if (g.battle_f) {
    TellEffect(*this, ui::Translatable("＞天の列なり"), ui::Tr("Comboが＋１０！"));
    // The stone keeps its promise: the reset to 1 that ends every other item would undo it.
    g.combo = std::min(SaturatingAdd(g.combo, 10), 999);
    ShowStatus();
    return;
  }
  TellEffect(*this, ui::Translatable("天が石を照らした!!"), ui::Tr("＞得点２倍"));
  AddScore(g.score);
  EndItem(*this);
}

}  // namespace game
