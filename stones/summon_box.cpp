#include <string>

#include "state/saturate.h"
#include "stones/stone_box.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {

namespace {

struct SummonShow {
  const char* sound;
  const char* message;
  const char* picture;
  // The summon's cry: its last ten characters appear one by one.
  const char* cry;
  bool cry_on_same_line;
};

// By the summon's place in the box, s1 first. The pictures do not follow the buttons.
constexpr std::array<SummonShow, 8> kSummonShows{{
    // TRANSLATORS: each summon's line, then its cry, whose last ten characters appear one by
    // one; the first two cries follow the line on the same line.
    {"kuchibeni.wav", ui::Translatable("【くちべに】を召喚した!!"), "s3.bmp",
     ui::Translatable("キョエエエエエエエエエエエ"), true},
    {"aura.wav", ui::Translatable("【聖獣アウラ】を召喚した!!"), "s2.bmp",
     ui::Translatable("グアアアアアアアアアア"), true},
    {"chies.wav", ui::Translatable("【知恵の実】を召喚した!!"), "s4.bmp",
     ui::Translatable("ピピピピピピピピピピ"), false},
    {"fenix.wav", ui::Translatable("【フェニックス】を召喚した!!"), "s1.bmp",
     ui::Translatable("ひょうううううううううう"), false},
    {"2.wav", ui::Translatable("【シーベイビー】を召喚した!!"), "s5a.bmp",
     ui::Translatable("あわわわわわわわわわわわ"), false},
    {"2.wav", ui::Translatable("【ムーンチャイルド】を召喚した!!"), "s6.bmp",
     ui::Translatable("キララララララララララ"), false},
    {"2.wav", ui::Translatable("【サンガール】を召喚した!!"), "s7.bmp",
     ui::Translatable("ピカカカカカカカカカカ"), false},
    {"2.wav", ui::Translatable("【勇者グージーグージー】を召喚した!!"), "s8.bmp",
     ui::Translatable("ゴゴゴゴゴゴゴゴゴゴゴ"), false},
}};

// Spends the stone and plays the show up to the cry; false, and nothing happens, when none is
// held. A picture that cannot be loaded stops the summon after the stone is spent.
bool Summon(TForm1& f, int place) {
  std::uint8_t& count = StoneCount(f, kSummonStones, place);
  // A byte count would wrap to 255: an emptied stone is never spent.
  if (count == 0) return false;
  const SummonShow& show = kSummonShows[place];
  f.PlaySe(show.sound);
  f.S_box->SetVisible(false);
  --count;
  f.SetMessage(ui::Tr(show.message));
  f.SlideSummon(show.picture);
  if (!show.cry_on_same_line) f.Append("\r");
  f.AppendCry(ui::Tr(show.cry), 10);
  f.Pause(1);
  return true;
}

// The effect's result in an OK box, then the chime.
void Announce(TForm1& f, const std::string& text) {
  f.App().ShowMessage(text);
  f.PlaySe("1.wav");
}

// The same tail as an attack: the battle is judged, and the enemy strikes back while both live.
void BattleGoesOn(TForm1& f) {
  f.Judge();
  if (f.g.hp > 0 && f.g.e_hp > 0) f.EnemyTurn();
}

}  // namespace

void TForm1::b2Click() {
  PlaySe("5.wav");
  OpenStoneBox(*this, S_box, kSummonStones, cga);
}

void TForm1::s0Click() {
  PlaySe("5.wav");
  S_box->SetVisible(false);
  i_box->SetVisible(false);
}

void TForm1::SlideSummon(const std::string& file) {
  bak2->LoadFromFile(CgPath(file));
  for (int k = 30; k >= 0; --k) {
    cg->Canvas().BrushColor = ui::clWhite;
    RedrawScene();
    Repaint();
    DrawDoubled(*bak2, 20 * k - 300);
    Repaint();
    App().Sleep(10);
    App().Sleep(25);
  }
}

void TForm1::s1Click() {
  if (!Summon(*this, 0)) return;
  TellEffect(*this, ui::Tr("力がみなぎる!!"));
  Append(ui::Tr("\r攻撃力が1upした!!"));
  g.str = SaturatingAdd(g.str, 1);
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s2Click() {
  if (!Summon(*this, 1)) return;
  TellEffect(*this, ui::Tr("破壊的な攻撃!!"));
  std::int32_t d =
      SaturatingAdd(random.Random(SaturatingAdd(g.str, 10)), std::int64_t{2} * (g.e_maxhp / 3));
  Append("\r" + ui::FormatText(ui::Tr("%1$dダメージ与えた!!"), d));
  g.e_hp = SaturatingAdd(g.e_hp, -std::int64_t{d});
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s3Click() {
  if (!Summon(*this, 2)) return;
  TellEffect(*this, ui::Tr("不思議な力が敵を包む"));
  SetMessage(ui::Tr("敵のHPが半分になった!!"));
  g.e_hp -= g.e_hp / 2 + 1;
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s4Click() {
  if (!Summon(*this, 3)) return;
  TellEffect(*this, ui::Tr("不思議な力がみなぎる"));
  std::int32_t h = Saturate(std::int64_t{random.Random(10)} + std::int64_t{5} * g.e_lv +
                            std::int64_t{5} * g.lv + 30);
  SetMessage(ui::FormatText(ui::Tr("HPが%1$d上昇した!!"), h));
  g.hp = SaturatingAdd(g.hp, h);
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s5Click() {
  if (!Summon(*this, 4)) return;
  TellEffect(*this, ui::Tr("海の力を呼び寄せた!!"));
  Announce(*this, ui::Tr("敵を即死させた!!\r\r代わりに自分のHPが１になってしまった!!"));
  g.hp = 1;
  g.e_hp = 0;
  ShowStatus();
  Repaint();
  BattleGoesOn(*this);
}

void TForm1::s6Click() {
  if (!Summon(*this, 5)) return;
  TellEffect(*this, ui::Tr("月の力が働いた!!"));
  Announce(*this, ui::Tr("なんと、ＨＰ×Combo分の点数を得た!!"));
  SetMessage("");
  Pause(1);
  AddScore(g.hp);
  ShowStatus();
  Repaint();
  BattleGoesOn(*this);
}

void TForm1::s7Click() {
  if (!Summon(*this, 6)) return;
  TellEffect(*this, ui::Tr("太陽の力が働いた!!"));
  Announce(*this,
           ui::Tr("攻撃力と引き換えに、攻撃力×50のHPが回復した!!\r\r攻撃力が1になってしまった!!"));
  g.hp = SaturatingAdd(g.hp, std::int64_t{50} * g.str);
  g.str = 1;
  ShowStatus();
  BattleGoesOn(*this);
}

void TForm1::s8Click() {
  if (!Summon(*this, 7)) return;
  TellEffect(*this, ui::Tr("＞勇気"));
  std::int32_t d = SaturatingAdd(g.e_maxhp, -1);
  // TRANSLATORS: the damage the hero deals, in a box.
  Announce(*this, ui::FormatText(ui::Tr("敵に%1$dのダメージ!!"), d));
  g.e_hp = SaturatingAdd(g.e_hp, -std::int64_t{d});
  ShowStatus();
  BattleGoesOn(*this);
}

}  // namespace game
