#include <string>

#include "state/saturate.h"
#include "stones/stone_box.h"

namespace game {

namespace {

struct SummonShow {
  const char* sound;
  const char* message;
  const char* picture;
  const char* lead_in;
  const char* mark;
  bool cry_on_same_line;
};

// By the summon's place in the box, s1 first. The pictures do not follow the buttons.
constexpr std::array<SummonShow, 8> kSummonShows{{
    {"kuchibeni.wav", "【くちべに】を召喚した!!", "s3.bmp", "キョエ", "エ", true},
    {"aura.wav", "【聖獣アウラ】を召喚した!!", "s2.bmp", "グ", "ア", true},
    {"chies.wav", "【知恵の実】を召喚した!!", "s4.bmp", "", "ピ", false},
    {"fenix.wav", "【フェニックス】を召喚した!!", "s1.bmp", "ひょ", "う", false},
    {"2.wav", "【シーベイビー】を召喚した!!", "s5a.bmp", "あわ", "わ", false},
    {"2.wav", "【ムーンチャイルド】を召喚した!!", "s6.bmp", "キ", "ラ", false},
    {"2.wav", "【サンガール】を召喚した!!", "s7.bmp", "ピ", "カ", false},
    {"2.wav", "【勇者グージーグージー】を召喚した!!", "s8.bmp", "ゴ", "ゴ", false},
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
  f.SetMessage(show.message);
  f.SlideSummon(show.picture);
  f.Append(std::string(show.cry_on_same_line ? "" : "\r") + show.lead_in);
  f.AppendMarks(show.mark, 10);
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
  TellEffect(*this, "力がみなぎる!!");
  Append("\r攻撃力が1upした!!");
  g.str = SaturatingAdd(g.str, 1);
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s2Click() {
  if (!Summon(*this, 1)) return;
  TellEffect(*this, "破壊的な攻撃!!");
  std::int32_t d =
      SaturatingAdd(random.Random(SaturatingAdd(g.str, 10)), std::int64_t{2} * (g.e_maxhp / 3));
  Append("\r" + std::to_string(d) + "ダメージ与えた!!");
  g.e_hp = SaturatingAdd(g.e_hp, -std::int64_t{d});
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s3Click() {
  if (!Summon(*this, 2)) return;
  TellEffect(*this, "不思議な力が敵を包む");
  SetMessage("敵のHPが半分になった!!");
  g.e_hp -= g.e_hp / 2 + 1;
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s4Click() {
  if (!Summon(*this, 3)) return;
  TellEffect(*this, "不思議な力がみなぎる");
  std::int32_t h = Saturate(std::int64_t{random.Random(10)} + std::int64_t{5} * g.e_lv +
                            std::int64_t{5} * g.lv + 30);
  SetMessage("HPが" + std::to_string(h) + "上昇した!!");
  g.hp = SaturatingAdd(g.hp, h);
  ShowStatus();
  Pause(3);
  BattleGoesOn(*this);
}

void TForm1::s5Click() {
  if (!Summon(*this, 4)) return;
  TellEffect(*this, "海の力を呼び寄せた!!");
  Announce(*this, "敵を即死させた!!\r\r代わりに自分のHPが１になってしまった!!");
  g.hp = 1;
  g.e_hp = 0;
  ShowStatus();
  Repaint();
  BattleGoesOn(*this);
}

void TForm1::s6Click() {
  if (!Summon(*this, 5)) return;
  TellEffect(*this, "月の力が働いた!!");
  Announce(*this, "なんと、ＨＰ×Combo分の点数を得た!!");
  SetMessage("");
  Pause(1);
  AddScore(g.hp);
  ShowStatus();
  Repaint();
  BattleGoesOn(*this);
}

void TForm1::s7Click() {
  if (!Summon(*this, 6)) return;
  TellEffect(*this, "太陽の力が働いた!!");
  Announce(*this, "攻撃力と引き換えに、攻撃力×50のHPが回復した!!\r\r攻撃力が1になってしまった!!");
  g.hp = SaturatingAdd(g.hp, std::int64_t{50} * g.str);
  g.str = 1;
  ShowStatus();
  BattleGoesOn(*this);
}

void TForm1::s8Click() {
  if (!Summon(*this, 7)) return;
  TellEffect(*this, "＞勇気");
  std::int32_t d = SaturatingAdd(g.e_maxhp, -1);
  Announce(*this, "敵に" + std::to_string(d) + "のダメージ!!");
  g.e_hp = SaturatingAdd(g.e_hp, -std::int64_t{d});
  ShowStatus();
  BattleGoesOn(*this);
}

}  // namespace game
