#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/support/po_file.h"
#include "ui/control.h"
#include "ui/sdl/ttf_text_renderer.h"
#include "ui/text_editing.h"
#include "ui/text_format.h"
#include "ui/text_layout.h"
#include "ui/utf8.h"

namespace {

// The game's texts in one language: Japanese is the message id itself, English the catalogue's.
// Every message asked for is noted, so that the table is known to cover the whole catalogue.
class Language {
 public:
  Language(const std::map<std::string, std::string>* english, std::set<std::string>& asked)
      : english_(english), asked_(asked) {}

  std::string operator()(const std::string& msgid) const {
    asked_.insert(msgid);
    if (english_ == nullptr) return msgid;
    const auto found = english_->find(msgid);
    return found == english_->end() ? "<" + msgid + " is not in the catalogue>" : found->second;
  }
  bool English() const { return english_ != nullptr; }

 private:
  const std::map<std::string, std::string>* english_;
  std::set<std::string>& asked_;
};

// A text's placeholders filled with sample values, the same in both languages: s for every text,
// 999 for every number.
std::string Fill(const std::string& text, const std::string& s = "/home/player/.local/share") {
  std::array<std::string, 9> values;
  for (std::size_t i = 0; i + 3 < text.size(); ++i)
    if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '$')
      values[text[i + 1] - '1'] = text[i + 3] == 's' ? s : "999";
  return ui::FormatText(text, values[0], values[1], values[2], values[3], values[4], values[5],
                        values[6], values[7], values[8]);
}

std::string Repeat(const std::string& mark, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += mark;
  return out;
}

using Shown = std::function<std::vector<std::string>(const Language&, const std::string& msgid)>;

// A message shown on its own, its placeholders filled.
std::vector<std::string> Plain(const Language& tr, const std::string& msgid) {
  return {Fill(tr(msgid))};
}

// The player's own name when it is the default one.
std::string PlayerName(const Language& tr) { return tr("ミネコ"); }

constexpr std::array<const char*, 16> kFairies{
    "ＰＴウー",   "ＰＴウサ魔", "ＰＴウサ子", "ＰＴウサ坊", "ＰＴウサ王", "ＰＴウサキ",
    "ＰＴピョン", "ＰＴウサ美", "ＰＴウサ太", "ＷＨクー",   "ＷＨクーガ", "ＷＨクママ",
    "ＷＨクフ王", "ＷＨクーン", "ＷＨクア",   "ＷＨク次間"};

// Every name an enemy may have, at the widest level.
std::vector<std::string> EnemyNames(const Language& tr) {
  std::vector<std::string> names;
  for (const char* fairy : kFairies)
    names.push_back(ui::FormatText(tr("%1$sLv%2$d"), tr(fairy), 99));
  for (const char* name : {"PTWH･BOSSin%1$d", "謎の生物Lv%1$d", "よわっこLv%1$d"})
    names.push_back(ui::FormatText(tr(name), 99));
  return names;
}

// Each enemy's name in the message.
std::vector<std::string> WithEnemy(const Language& tr, const std::string& msgid,
                                   const std::string& after = "") {
  std::vector<std::string> shown;
  for (const std::string& name : EnemyNames(tr))
    shown.push_back(ui::FormatText(tr(msgid), name, 999, 999) + after);
  return shown;
}

// Messages that follow a first line on a line of their own.
Shown After(const char* first) {
  return [first](const Language& tr, const std::string& msgid) {
    return std::vector<std::string>{Fill(tr(first)) + "\r" + Fill(tr(msgid))};
  };
}

// What a victory's message may grow to: the experience and a level up, or what the victory
// found; then a stone found last.
Shown Victory(bool level_up) {
  return [level_up](const Language& tr, const std::string& msgid) {
    static constexpr std::array<const char*, 4> kDrops{
        "【原石】を見つけた!!", "【隕石】を見つけた!!", "【魔石】を見つけた!!",
        "【竜王石】を見つけた!!"};
    std::string first = Fill(tr(msgid));
    if (level_up)
      first += "\r" + tr("LVUP!!!") + "\r" + tr("HP+10!!!") + "\r" + tr("【かわいい】ゲット!!");
    std::vector<std::string> shown{first};
    for (const char* drop : kDrops) shown.push_back(first + "\r" + tr(drop));
    return shown;
  };
}

// Where each message of the catalogue is shown, and with what around it.
struct Place {
  const char* control;  // a control of the game's window; "box", "box button" or "title"
  std::vector<const char*> msgids;
  Shown shown = Plain;
};

const std::vector<Place>& Places() {
  static const std::vector<Place> places{
      // The message under the scene.
      {"moji_l",
       {"BE PRETTY!!!!!     GET from BEAR+RABIT!!!!!",
        "どうする？",
        "クリティカル!!",
        "Miss!!",
        "%1$dダメージ与えた!!",
        "取得予定経験知が%1$dｕｐ！！",
        "負け犬か！逃がさない！",
        "＞【マジカル】",
        "%1$dダメージ食らった!!",
        "死亡!!",
        "伝説勇者グージーグージーが現れ、黄泉より復活させてくれた!!",
        "なにも発見できず。",
        "パンプキンが現れた!!",
        "もったいナーイ\rパンプキンはさっていった...",
        "裏!!!\rHPが1になってしまった････",
        "表!!!\rHP+100!!",
        "【緋石】を発見した!!",
        "【羽石】を発見した!!",
        "【月石】を発見した!!",
        "海の【召喚石】を発見した!!",
        "月の【召喚石】を発見した!!",
        "太陽の【召喚石】を発見した!!",
        "なんと【天石】を発見した!!",
        "\rHP+10!!!",
        "不思議な力が敵を包む",
        "敵のHPが半分になった!!",
        "不思議な力がみなぎる",
        "HPが%1$d上昇した!!",
        "海の力を呼び寄せた!!",
        "月の力が働いた!!",
        "太陽の力が働いた!!",
        "＞勇気"}},
      {"moji_l",
       {"%1$sの攻撃わっしょい"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{ui::FormatText(tr(msgid), PlayerName(tr)) +
                                         Repeat(tr("＞"), 15)};
       }},
      {"moji_l",
       {"逃げる勝ちさ！\r%1$sは逃げた..."},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{ui::FormatText(tr(msgid), PlayerName(tr))};
       }},
      {"moji_l",
       {"敵・%1$sの攻撃!!"},
       [](const Language& tr, const std::string& msgid) {
         return WithEnemy(tr, msgid, Repeat(tr("＞"), 17));
       }},
      {"moji_l", {"HPを%1$d回復させた"}, After("敵は【原石】を使った!!")},
      {"moji_l",
       {"ぎゃあああああああああああ", "くしゃあああああああああああ"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{tr(msgid) + "!!"};
       }},
      {"moji_l",
       {"倒した！"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{tr(msgid) + Repeat(tr("！"), 17)};
       }},
      {"moji_l", {"経験知%1$dＧｅｔ!!", "さらに経験知%1$dＧｅｔ!!"}, Victory(true)},
      {"moji_l", {"【召喚石】を見つけた!!", "【かわいい】ゲット!!", "攻撃力up!!"}, Victory(false)},
      {"moji_l",
       {"BOSS【%1$s】出現!!", "【%1$s】出現!!"},
       [](const Language& tr, const std::string& msgid) { return WithEnemy(tr, msgid); }},
      {"moji_l",
       {"%1$s出現ぴょん"},
       [](const Language& tr, const std::string& msgid) {
         std::vector<std::string> shown = WithEnemy(tr, msgid, "\r" + tr("千世攻撃ぴょん!!"));
         for (const std::string& first_strike :
              WithEnemy(tr, msgid, "\r" + tr("先手をとられた！") + Repeat(tr("！"), 11)))
           shown.push_back(first_strike);
         return shown;
       }},
      {"moji_l", {"ＨＰが%1$d回復！"}, After("回復のマーチが聞こえる、ラッタカ！")},
      {"moji_l", {"ピクシーボムによって島の一部が崩壊した!!"}, After("島の妖精たちが集結した!!")},
      {"moji_l",
       {"\r攻撃力が1upした!!"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{tr("力がみなぎる!!") + tr(msgid)};
       }},
      {"moji_l", {"%1$dダメージ与えた!!"}, After("破壊的な攻撃!!")},
      {"moji_l",
       {"【原石】を使った!!", "【隕石】を使った!!", "【魔石】を使った!!", "【竜王石】を使った!!",
        "【緋石】を使った!!", "【羽石】を使った!!", "【月石】を使った!!", "【天石】を使った!!"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{tr(msgid) + Repeat(tr("→"), 13)};
       }},
      {"moji_l",
       {"限界が伸びる!!", "限界が大きく伸びる!!", "限界がグンと伸びる!!",
        "限界がものすごく伸びる!!", "限界がほんの少し伸びる!!"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{tr(msgid) + "\r" + Fill(tr("HPが%1$dupした!!"))};
       }},
      {"moji_l", {"敵のＨＰを半減させた!!"}, After("敵に石が攻撃した!!")},
      {"moji_l", {"敵のＨＰが２倍になった!!"}, After("石が黒い羽に変わった!!")},
      {"moji_l", {"HPが２倍になった!!"}, After("石が白い羽に変わった!!")},
      {"moji_l", {"【かわいい】が1up!!"}, After("月が魅力を引き出した!!")},
      {"moji_l",
       {"TRAVEL:%1$d×10×Comboが点数に加算!!\rTRAVELは0に。"},
       After("月が石を照らした!!")},
      {"moji_l", {"Comboが＋１０！"}, After("＞天の列なり")},
      {"moji_l", {"＞得点２倍"}, After("天が石を照らした!!")},
      // A summon's line, then its cry on the same line for the first two, below for the rest.
      {"moji_l",
       {"【くちべに】を召喚した!!", "【聖獣アウラ】を召喚した!!", "【知恵の実】を召喚した!!",
        "【フェニックス】を召喚した!!", "【シーベイビー】を召喚した!!",
        "【ムーンチャイルド】を召喚した!!", "【サンガール】を召喚した!!",
        "【勇者グージーグージー】を召喚した!!"},
       [](const Language& tr, const std::string& msgid) {
         static const std::map<std::string, std::pair<const char*, bool>> kCries{
             {"【くちべに】を召喚した!!", {"キョエエエエエエエエエエエ", true}},
             {"【聖獣アウラ】を召喚した!!", {"グアアアアアアアアアア", true}},
             {"【知恵の実】を召喚した!!", {"ピピピピピピピピピピ", false}},
             {"【フェニックス】を召喚した!!", {"ひょうううううううううう", false}},
             {"【シーベイビー】を召喚した!!", {"あわわわわわわわわわわわ", false}},
             {"【ムーンチャイルド】を召喚した!!", {"キララララララララララ", false}},
             {"【サンガール】を召喚した!!", {"ピカカカカカカカカカカ", false}},
             {"【勇者グージーグージー】を召喚した!!", {"ゴゴゴゴゴゴゴゴゴゴゴ", false}}};
         const auto& [cry, same_line] = kCries.at(msgid);
         return std::vector<std::string>{tr(msgid) + (same_line ? "" : "\r") + tr(cry)};
       }},
      // The labels as the window opens, and the status.
      {"state_l", {"地球の最果てにある妖精島ＵｓａＳａに住む妖精達を捕獲せよ！！ｂｙ研究所"}},
      {"state_l",
       {"%1$s in STAGE%2$d\r\rLV-->%3$d\rexp-->%4$d/99\r\rHP-->%5$d\r\rSTR-->%6$d\rKAWAII-->%7$d\r"
        "TRAVEL-->%8$d"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{
             ui::FormatText(tr(msgid), PlayerName(tr), 99, 99, 99, 999, 99, 99, 99)};
       }},
      {"e_state_l", {"ＭＯＳＳ　ＲＥＥＦ"}},
      {"e_state_l",
       {"%1$s-->%2$d/%3$d"},
       [](const Language& tr, const std::string& msgid) { return WithEnemy(tr, msgid); }},
      {"score_l", {"by MOSS REEF team", "SCORE:%1$d"}},
      {"combo_l", {"ランキングに参加してね★", "COMBO:%1$d"}},
      {"state_l4", {"召喚士が妖精達を捕獲します。", "STILL BOSS:%1$d / UPexp.:%2$d"}},
      {"Label4", {"デバッグモード起動＞この名前でランキング参加は不可です"}},
      {"Label3", {"＊名前を入力せよ！"}},
      {"Label1", {"ＩＴＥＭを使用するとCOMBOが１にもどります。"}},
      {"name_l", {"ミネコ"}},
      // Buttons and group boxes.
      {"b1", {"たたかう"}},
      {"b2", {"召喚"}},
      {"b3", {"耐え続けよﾎﾀﾙﾋﾞｰﾑ"}},
      {"b4", {"ITEM"}},
      {"b5", {"PASS"}},
      {"b0", {"WHERE YOU****"}},
      {"BitBtn1", {"ITEM ALL"}},
      {"Button1", {"初期化"}},
      {"Button3", {"LV up"}},
      {"Button5", {"START"}},
      {"b6", {"逃げる"}},
      {"Button4", {"HINT"}},
      {"s0", {"*CANSEL*"}},
      {"s1",
       {"くちべに", "聖獣アウラ", "知恵の実", "フェニックス", "海赤ちゃん", "月子供", "太陽少女",
        "ｸﾞｰｼﾞｰｸﾞｰｼﾞｰ", "原石", "隕石", "魔石", "竜王石", "緋石", "羽石", "月石", "天石"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{ui::FormatText(tr("%1$s,%2$d"), tr(msgid), 255)};
       }},
      {"S_box", {"召喚"}},
      {"i_box", {"ITEM"}},
      // The password panel, a line each.
      {"pass_l", {"** PASSWORD **", "(Copyしてゲストブックに♪）", "HI-SCORE:%1$d"}},
      {"pass_l",
       {"SOUTH DATA-->%1$sさん"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{ui::FormatText(tr(msgid), PlayerName(tr))};
       }},
      {"pass_l",
       {"PRETTY･RABIT", "QT･RABIT", "LUV･RABIT", "DYNAMITE･RABIT", "QUEEN･RABIT", "<RABIT･LADY>"},
       [](const Language& tr, const std::string& msgid) {
         return std::vector<std::string>{ui::FormatText(tr("称号:【%1$s】"), tr(msgid))};
       }},
      // Boxes: questions, results, the hint and the errors.
      {"box",
       {"ステージｕｐ！！",
        "MOSS REEF: remade from scratch by the MOSS REEF team\rmade in 2026\r\rpictures, sounds "
        "and code: the MOSS REEF team\r\r●【WHERE YOU】ボタンで探索し、敵と戦って世界を救おう！\r●"
        "死ぬと点数が0になってしまうよ!\r●死ぬとアイテムや召喚石はランダムで幾つか失うよ",
        "カケするか？コインが表ならHP+100、裏ならHP1ダ\rするカ？",
        "召喚石を全て点数に変えるよ。\r召喚石の数×10×Combo分の点数を加算するよ。\r※召喚石は全"
        "てなくなつてしまいます。\r\rよろしいですか？\r\r召喚石の数：%1$d個",
        "ITEMを全て点数に変えるよ。\rITEMの数×5×Combo分の点数を加算するよ。\r※ITEMは全てなく"
        "なつてしまいます。\r\rよろしいですか？\r\rITEMの数：%1$d個",
        "%1$d点入手した!!",
        "敵を即死させた!!\r\r代わりに自分のHPが１になってしまった!!",
        "なんと、ＨＰ×Combo分の点数を得た!!",
        "攻撃力と引き換えに、攻撃力×50のHPが回復した!!\r\r攻撃力が1になってしまった!!",
        "敵に%1$dのダメージ!!",
        "設定のフォルダ %1$s を作れません",
        "読めなかったファイル %1$s を残せないので、保存しません",
        "救出ファイルをどこにも書けません。",
        "%1$s\rこのまま遊べますが、フォルダが使えるようになるまで進み具合は保存できません。",
        "%1$s\rこのファイルは、上書きする前に %2$s として残しておきます。",
        "ファイル %1$s を開けません",
        "ファイル %1$s を開けません。リンクの先をたどれません",
        "ファイル %1$s の %2$d 行目「%3$s」は数値として読めません。",
        "ファイル %1$s を読めません",
        "%1$s。一時ファイル %2$s を作れません",
        "ファイル %1$s に保存できません",
        "ファイル %1$s に保存できません。リンクの先をたどれません",
        "%1$s。%2$s",
        "読み取り専用のファイルです",
        "書き込みが許されていません",
        "元のファイルを調べられません",
        "一時ファイルの属性を合わせられません",
        "書き込めません",
        "ディスクに書き出せません",
        "ファイルを閉じられません",
        "元のファイルと置き換えられません",
        "新しいファイルは置きましたが、フォルダをディスクに書き出せません",
        "進み具合を置くフォルダが見つかりません。HOME も XDG_DATA_HOME も設定されていません。",
        "フォルダ %1$s を作れません。\r%2$s",
        "フォルダ %1$s を作れません",
        "フォルダ %1$s に書き込めません",
        "新しいゲームのファイル %1$s を読めません",
        "途中で切れています",
        "画像ファイル %1$s はビットマップとして使えません（%2$s）。",
        "画像ファイル %1$s を開けません",
        "%1$s。",
        "画像ファイル %1$s はビットマップにしては大きすぎます。",
        "画像ファイル %1$s を読めません。",
        "パレットが 256 色を超えています",
        "BM で始まっていません",
        "ヘッダが古いか知らない形式です",
        "大きさ %1$d × %2$d が範囲の外です",
        "プレーンが %1$d 枚あります",
        "圧縮されています",
        "1 画素が %1$d ビットです",
        "パレットにない色の画素があります",
        "ファイルかフォルダがありません",
        "アクセスが許可されていません",
        "フォルダです",
        "途中のフォルダがフォルダではありません",
        "同じ名前のファイルがもうあります",
        "ディスクに空きがありません",
        "ディスクの割り当てを使い切りました",
        "読み取り専用のファイルシステムです",
        "入出力エラーです",
        "名前が長すぎます",
        "シンボリックリンクをたどりきれません",
        "開いているファイルが多すぎます",
        "使用中です",
        "別のファイルシステムにあります",
        "この操作はできません",
        "エラー番号 %1$d",
        "%1$s（%2$s）。",
        "fontconfig の設定を読み込めません。",
        "日本語を表示できるフォントがありません（探したのは %1$s）。",
        "SDL_ttf を始められません（%1$s）。",
        "フォントファイル %1$s を開けません（%2$s）。",
        "SDL_ttf が文字の大きさを変えられません（%1$s）。",
        "SDL_ttf が描いた文字の画素の形式が思っていたものと違います。"}},
      {"box button", {"はい(&Y)", "OK", "いいえ(&N)"}},
      {"title", {"ころも", "確認", "ＭＯＳＳ ＲＥＥＦ　ver1.1 remade by the MOSS REEF team"}},
      // Outside the game's window, where the text wraps or scrolls as it needs: standard error
      // (on Windows also the system's box), the desktop's menu and software centre, the web
      // page's controls beside the game.
      {"outside",
       {"--zoom takes a whole number from 1 up, not \"%1$s\"",
        "--language takes one of %1$s, not \"%2$s\"", "--zoom takes a number, as --zoom 2",
        "--language takes a language, as --language en",
        "unknown argument \"%1$s\"; the game takes --zoom N and --language LANGUAGE",
        "zoom %1$d does not fit the screen; the window takes zoom %2$d", "ＭＯＳＳ ＲＥＥＦ",
        "ロールプレイングゲーム", "探索し、敵と戦って世界を救おう！マウスで遊ぶ小さなRPG",
        "RPG;ころも;妖精;召喚;", "マウスで遊ぶ小さなロールプレイングゲーム", "音: 入", "音: 切",
        "音を消す / Mute", "全画面", "全画面 / Full screen", "my.dat を保存 / Download the save",
        "my.dat を読み込む / Load a save", "名前"}},
  };
  return places;
}

// The room a control gives its text at zoom 1.
struct Room {
  ui::TFont font;
  int width = 0;
  int lines = 1;          // the lines that show whole; 0 for a box, which grows with its text
  bool wraps = false;     // the control breaks lines itself
  bool per_line = false;  // each line stands where it is: no hard line may wrap
  std::size_t max_characters = 0;
};

ui::Control* FindControl(ui::Control& parent, const std::string& name) {
  for (ui::Control* child : parent.Children()) {
    if (child->Name() == name) return child;
    if (ui::Control* found = FindControl(*child, name)) return found;
  }
  return nullptr;
}

// Taken from the controls themselves, so that a layout changed there is measured here.
Room RoomOf(game::TForm1& form, ui::TextRenderer& text, const std::string& where) {
  const ui::TFont box_font{"ＭＳ Ｐゴシック", 12, false, false, ui::clBlack};
  // A box's text is at most 440 pixels wide and its buttons 88, as the boxes make them; a title
  // bar is as narrow as the narrowest box, two buttons and their margins.
  if (where == "box") return {box_font, 440, 0, true};
  if (where == "box button") return {box_font, 88 - 6};
  if (where == "title") return {box_font, 2 * 88 + 8 + 2 * 16};
  ui::Control* control = FindControl(form, where);
  if (control == nullptr) return {};
  const ui::Rect r = control->FormRect();
  Room room{control->Font(), r.width};
  if (auto* label = dynamic_cast<ui::TLabel*>(control)) {
    room.wraps = label->Fit() == ui::LineFit::Wrap;
    room.lines = std::max(1, r.height / text.LineHeight(room.font));
    room.per_line = where == "state_l";
    // A label that sizes itself may grow to the edge of its panel.
    if (label->AutoSize) room.width = control->Parent()->FormRect().right() - r.left - 1;
  } else if (dynamic_cast<ui::TButton*>(control) != nullptr) {
    // Inside the frame, the bevel and the focus's dotted line.
    room.width = r.width - 6;
  } else if (dynamic_cast<ui::TGroupBox*>(control) != nullptr) {
    room.width = r.width - 16;
  } else if (auto* edit = dynamic_cast<ui::TEdit*>(control)) {
    room.width = r.width - 2 * (ui::kEditBorder + ui::kEditMargin);
    room.max_characters = static_cast<std::size_t>(edit->MaxLength);
  } else if (dynamic_cast<ui::TMemo*>(control) != nullptr) {
    room.width = r.width - 2 * ui::kEditMargin;
  }
  return room;
}

struct Layout {
  std::vector<std::string> lines;
  int width = 0;
};

Layout Lay(ui::TextRenderer& text, const Room& room, const std::string& shown) {
  Layout layout;
  const std::string drawn = ui::StripAccelerator(shown);
  layout.lines = ui::LayoutLines(text, room.font, drawn, room.width, room.wraps);
  for (const std::string& line : layout.lines)
    layout.width = std::max(layout.width, text.TextWidth(room.font, line));
  return layout;
}

// How far a line's ink may reach at zoom 2: the pen moves twice as far as at zoom 1, and the last
// glyph is drawn at twice the size.
int WidthAtZoomTwo(ui::TextRenderer& text, const ui::TFont& font, const std::string& line) {
  const std::vector<std::string> pieces = ui::Utf8SplitLast(line, 1);
  ui::TFont doubled = font;
  doubled.height *= 2;
  return 2 * text.TextWidth(font, pieces[0]) + text.TextWidth(doubled, pieces[1]);
}

class CatalogueTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const test_support::PoEntry& entry :
         test_support::ReadPoFile(std::filesystem::path(MOSS_SOURCE_DIR) / "po" / "en.po")) {
      catalogue.push_back(entry);
      english[entry.msgid] = entry.msgstr;
    }
  }

  std::vector<test_support::PoEntry> catalogue;
  std::map<std::string, std::string> english;
  ui::TtfTextRenderer text;
};

TEST_F(CatalogueTest, EveryEnglishTextFitsWhereItsJapaneseFitsAtZoomOneAndTwo) {
  test_support::GameHarness h(&text);
  std::set<std::string> asked;
  const Language japanese(nullptr, asked), in_english(&english, asked);
  for (const Place& place : Places()) {
    if (std::string_view(place.control) == "outside") {
      for (const char* msgid : place.msgids) in_english(msgid);
      continue;
    }
    const Room room = RoomOf(*h.form, text, place.control);
    ASSERT_GT(room.width, 0) << place.control;
    for (const char* msgid : place.msgids) {
      const std::vector<std::string> ja = place.shown(japanese, msgid);
      const std::vector<std::string> en = place.shown(in_english, msgid);
      ASSERT_EQ(ja.size(), en.size());
      for (std::size_t i = 0; i < ja.size(); ++i) {
        SCOPED_TRACE(std::string(place.control) + ": \"" + en[i] + "\" for \"" + ja[i] + "\"");
        const Layout ja_layout = Lay(text, room, ja[i]);
        const Layout en_layout = Lay(text, room, en[i]);
        // What Japanese already takes beyond the room stays its own.
        const int width = std::max(room.width, ja_layout.width);
        EXPECT_LE(en_layout.width, width);
        for (const std::string& line : en_layout.lines)
          EXPECT_LE(WidthAtZoomTwo(text, room.font, line), 2 * width) << "at zoom 2: " << line;
        if (room.per_line) {
          EXPECT_LE(en_layout.lines.size(), ja_layout.lines.size());
        } else if (room.lines > 0) {
          EXPECT_LE(en_layout.lines.size(),
                    std::max(static_cast<std::size_t>(room.lines), ja_layout.lines.size()));
        } else {
          // A box grows with its text up to the height of the game's own window.
          EXPECT_LE(static_cast<int>(en_layout.lines.size()) * text.LineHeight(room.font), 330);
        }
        if (room.max_characters > 0) {
          EXPECT_LE(ui::Utf8Length(en[i]), room.max_characters);
        }
      }
    }
  }
  // The table covers the catalogue, and names only messages it has.
  std::set<std::string> in_catalogue;
  for (const test_support::PoEntry& entry : catalogue) {
    in_catalogue.insert(entry.msgid);
    EXPECT_TRUE(asked.contains(entry.msgid))
        << "not placed (add it to Places() where the game shows it): " << entry.msgid;
    EXPECT_FALSE(entry.msgstr.empty()) << "no English: " << entry.msgid;
    EXPECT_FALSE(entry.fuzzy) << "fuzzy: " << entry.msgid;
  }
  for (const std::string& msgid : asked)
    EXPECT_TRUE(in_catalogue.contains(msgid)) << "not in the catalogue: " << msgid;
}

// The template is made from the sources (and checked current): every message of it has its
// English, and the English has no message the game no longer shows.
TEST_F(CatalogueTest, TheEnglishHasEveryMessageOfTheTemplateAndNoOther) {
  std::set<std::string> in_template;
  for (const test_support::PoEntry& entry :
       test_support::ReadPoFile(std::filesystem::path(MOSS_SOURCE_DIR) / "po" / "moss_reef.pot")) {
    in_template.insert(entry.msgid);
    EXPECT_TRUE(english.contains(entry.msgid)) << "no English: " << entry.msgid;
  }
  for (const test_support::PoEntry& entry : catalogue)
    EXPECT_TRUE(in_template.contains(entry.msgid)) << "not in the template: " << entry.msgid;
}

// The numbered placeholders of a text, "%2$d" and all, sorted.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != 's' && text[end] != 'd' && end - i < 4) ++end;
    found.push_back(text.substr(i, end + 1 - i));
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST_F(CatalogueTest, EveryMessageFormatsTheSameValuesInBothLanguages) {
  const std::vector<std::string> values{"<first>", "<second>", "<third>",   "<fourth>",
                                        "<fifth>", "<sixth>",  "<seventh>", "<eighth>"};
  for (const test_support::PoEntry& entry : catalogue) {
    SCOPED_TRACE(entry.msgid + " → " + entry.msgstr);
    EXPECT_EQ(Placeholders(entry.msgstr), Placeholders(entry.msgid));
    for (const std::string& text : {entry.msgid, entry.msgstr}) {
      const std::string shown = ui::FormatText(text, values[0], values[1], values[2], values[3],
                                               values[4], values[5], values[6], values[7]);
      // Every placeholder is filled, and with the value of its own number.
      EXPECT_EQ(shown.find('%'), std::string::npos) << shown;
      for (const std::string& placeholder : Placeholders(entry.msgid)) {
        const std::string& value = values[placeholder[1] - '1'];
        EXPECT_NE(shown.find(value), std::string::npos) << value << " missing from " << shown;
      }
    }
  }
}

// A cry grows one character a step, so every language's has as many steps as the Japanese.
TEST_F(CatalogueTest, EveryCryHasACharacterForEachOfItsSteps) {
  const std::map<std::string, std::size_t> cries{
      {"ぎゃあああああああああああ", 11}, {"くしゃあああああああああああ", 11},
      {"キョエエエエエエエエエエエ", 10}, {"グアアアアアアアアアア", 10},
      {"ピピピピピピピピピピ", 10},       {"ひょうううううううううう", 10},
      {"あわわわわわわわわわわわ", 10},   {"キララララララララララ", 10},
      {"ピカカカカカカカカカカ", 10},     {"ゴゴゴゴゴゴゴゴゴゴゴ", 10}};
  for (const auto& [cry, steps] : cries) {
    SCOPED_TRACE(cry);
    ASSERT_TRUE(english.contains(cry));
    EXPECT_GE(ui::Utf8Length(cry), steps);
    EXPECT_GE(ui::Utf8Length(english.at(cry)), steps);
  }
}

}  // namespace
