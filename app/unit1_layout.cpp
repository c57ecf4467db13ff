/*
 * Builds every control of the form in its design state: parent, place, caption, colours and tab
 * order. CreateControls makes the main window's controls through small helper lambdas and ends
 * with CreateStoneBoxes, which fills the summon and item boxes from the tables in stone_buttons.h.
 * The controls are made in the stacking order that unit1.h lists, so a new one belongs at the
 * matching place in both. Captions go through Tr once, here, so a catalogue chosen later would not
 * change them.
 */
#include "app/stone_buttons.h"
#include "app/unit1.h"
#include "ui/translation.h"

namespace game {

namespace {

constexpr const char* kGothic = "ＭＳ Ｐゴシック";
constexpr const char* kMincho = "ＭＳ Ｐ明朝";

ui::TFont Gothic(int height, ui::TColor color) { return {kGothic, height, true, true, color}; }

}  // namespace

void TForm1::CreateControls() {
  // Without a font the label keeps the one it was made with. The pointer is read only during the
  // call, so a local font is enough.
  auto label = [this](ui::Control* parent, const char* name, ui::Rect r, const char* caption,
                      ui::TColor color, const ui::TFont* font = nullptr) {
    auto* l = Make<ui::TLabel>(parent, name, r);
    l->SetColor(color);
    if (font) l->SetFont(*font);
    l->SetCaption(caption);
    return l;
  };
  // Inside this lambda g is the new gauge and hides the form's game variables of the same name.
  auto gauge = [this](const char* name, ui::Rect r, ui::TColor bar, ui::TColor back, bool border) {
    auto* g = Make<ui::TGauge>(this, name, r);
    g->ForeColor = bar;
    g->BackColor = back;
    g->Border = border;
    return g;
  };
  auto button = [this](ui::Control* parent, const char* name, ui::Rect r, const char* caption,
                       bool bitmap_look, int tab, bool enabled = true) {
    auto* b = Make<ui::TButton>(parent, name, r, bitmap_look);
    b->SetCaption(caption);
    b->TabOrder = tab;
    b->SetEnabled(enabled);
    return b;
  };
  // Names for the bitmap_look argument, so that the calls below do not show a bare true or false.
  constexpr bool kBitBtn = true;
  constexpr bool kPush = false;
  constexpr int kNoTab = -1;

  Label2 = label(this, "Label2", {204, 164, 165, 85}, "", 0xC08000);
  // The 200 by 300 size is what DrawDoubled fills from a 100 by 150 picture and what Flash paints
  // over; change them together.
  cg = Make<ui::TImage>(this, "cg", ui::Rect{0, 24, 200, 300});
  // At 400 this lies beyond the 370 pixel wide client area: it stores the scene's picture, and the
  // player sees the copy drawn on cg.
  bak = Make<ui::TImage>(this, "bak", ui::Rect{400, 164, 125, 49});
  state_l = label(this, "state_l", {204, 0, 165, 165},
                  ui::Tr("地球の最果てにある妖精島ＵｓａＳａに住む妖精達を捕獲せよ！！ｂｙ研究所"),
                  ui::clWhite);
  state_l->SetFit(ui::LineFit::Wrap);
  ui::TFont mincho{kMincho, 16, true, false, ui::clNavy};
  moji_l = label(this, "moji_l", {208, 168, 157, 77},
                 ui::Tr("BE PRETTY!!!!!     GET from BEAR+RABIT!!!!!"), 0xDEF887, &mincho);
  moji_l->SetFit(ui::LineFit::Wrap);
  e_state2 = gauge("e_state2", {0, 0, 200, 13}, 0xBEE817, 0x804000, true);
  ui::TFont lime13 = Gothic(13, ui::clLime);
  e_state_l = label(this, "e_state_l", {0, 12, 200, 13}, ui::Tr("ＭＯＳＳ　ＲＥＥＦ"), ui::clBlack,
                    &lime13);
  e_state_l->Align = ui::Alignment::Right;
  bak2 = Make<ui::TImage>(this, "bak2", ui::Rect{264, 432, 57, 69});
  ui::TFont yellow19 = Gothic(19, ui::clYellow);
  score_l =
      label(this, "score_l", {0, 344, 201, 21}, ui::Tr("by MOSS REEF team"), 0xC08000, &yellow19);
  ui::TFont white16 = Gothic(16, ui::clWhite);
  combo_l = label(this, "combo_l", {0, 328, 201, 16}, ui::Tr("ランキングに参加してね★"), 0xC080FF,
                  &white16);
  combo_l->Align = ui::Alignment::Right;
  // Both gauges lie inside the rectangle of state_l, which spans 204 to 369 across and 0 to 165
  // down, so they have to come after it in the stacking order.
  hp_l = gauge("hp_l", {210, 96, 159, 13}, ui::clRed, 0x8080FF, false);
  exp_l = gauge("exp_l", {260, 66, 109, 13}, ui::clGreen, 0x80FF80, false);
  ui::TFont green13 = Gothic(13, ui::clGreen);
  state_l4 = label(this, "state_l4", {0, 368, 369, 13}, ui::Tr("召喚士が妖精達を捕獲します。"),
                   0x80FF00, &green13);
  state_l4->SetFit(ui::LineFit::Wrap);
  ui::TFont aqua13 = Gothic(13, ui::clAqua);
  Label4 =
      label(this, "Label4", {4, 388, 365, 13},
            ui::Tr("デバッグモード起動＞この名前でランキング参加は不可です"), 0xFF0080, &aqua13);

  // The battle commands b1, b2, b3 and b6 start disabled and wait for EnableCommands; b4 and b5
  // wait for Button5Click, once a name is entered.
  b1 = button(this, "b1", {204, 252, 165, 25}, ui::Tr("たたかう"), kBitBtn, 1, false);
  b2 = button(this, "b2", {204, 276, 165, 25}, ui::Tr("召喚"), kBitBtn, 2, false);
  // TRANSLATORS: a button 159 pixels wide inside: endure the enemy's blow. The name is the
  // game's joke special move.
  b3 = button(this, "b3", {204, 300, 165, 25}, ui::Tr("耐え続けよﾎﾀﾙﾋﾞｰﾑ"), kBitBtn, 12, false);
  b4 = button(this, "b4", {204, 324, 105, 25}, ui::Tr("ITEM"), kBitBtn, 7, false);
  b5 = button(this, "b5", {204, 348, 81, 17}, ui::Tr("PASS"), kPush, 10, false);
  // Enabled from the start, but covered by entry_box, which spans 232 to 325 and so takes in this
  // button's 296 to 325, until Button5Click hides the panel.
  b0 = button(this, "b0", {0, 296, 200, 29}, ui::Tr("WHERE YOU****"), kBitBtn, 3);
  // This button, Button1 and Button3 form the debug row. It fits the design height of 431, but
  // FormCreate shortens the window, and only the debug name makes it tall enough again.
  BitBtn1 = button(this, "BitBtn1", {124, 404, 121, 25}, ui::Tr("ITEM ALL"), kBitBtn, kNoTab);
  Button1 = button(this, "Button1", {0, 404, 121, 25}, ui::Tr("初期化"), kPush, kNoTab);

  // Lies over the upper part of cg, from 24 to 177, and therefore starts hidden.
  pass_l = Make<ui::TMemo>(this, "pass_l", ui::Rect{0, 24, 201, 153});
  pass_l->ReadOnly = true;
  pass_l->Border = false;
  pass_l->SetColor(0xC08000);
  pass_l->SetFont(Gothic(13, ui::clYellow));
  pass_l->SetLines({"0", "0", "0", "0", "0", "0"});
  pass_l->TabOrder = 9;
  pass_l->SetVisible(false);

  Button3 = button(this, "Button3", {248, 404, 121, 25}, ui::Tr("LV up"), kPush, kNoTab);

  entry_box = Make<ui::TPanel>(this, "entry_box", ui::Rect{0, 232, 200, 93});
  entry_box->SetColor(0x404000);
  entry_box->TabOrder = 14;
  ui::TFont lime16 = Gothic(16, ui::clLime);
  Label3 = label(entry_box, "Label3", {8, 8, 150, 16}, "", 0x404000, &lime16);
  // Turned on before the caption is set, so that the label takes its size from the translated text
  // and not from the 150 pixels above.
  Label3->AutoSize = true;
  Label3->SetCaption(ui::Tr("＊名前を入力せよ！"));
  name_l = Make<ui::TEdit>(entry_box, "name_l", ui::Rect{8, 32, 181, 22});
  // Eight characters leave room for the debug name, which has seven, its voicing mark counted as
  // one.
  name_l->MaxLength = 8;
  // TRANSLATORS: the player's name offered at the start; at most 8 characters.
  name_l->SetCaption(ui::Tr("ミネコ"));
  name_l->TabOrder = 0;
  // Tab orders repeat between parents: this button and b1 both have 1, but this one sits in
  // entry_box and b1 on the form itself.
  Button5 = button(entry_box, "Button5", {96, 64, 101, 25}, ui::Tr("START"), kPush, 1);

  // TRANSLATORS: a button 55 pixels wide inside: run away.
  b6 = button(this, "b6", {308, 324, 61, 25}, ui::Tr("逃げる"), kBitBtn, 15, false);
  Button4 = button(this, "Button4", {284, 348, 85, 17}, ui::Tr("HINT"), kPush, 13);
  CreateStoneBoxes();
}

void TForm1::CreateStoneBoxes() {
  // A box starts hidden and to the right of the 370 pixel wide client area, so at that width
  // making it visible is not enough to show it.
  auto box = [this](const char* name, ui::Rect r, const char* caption, int tab) {
    auto* b = Make<ui::TGroupBox>(this, name, r);
    b->SetCaption(caption);
    b->TabOrder = tab;
    b->SetVisible(false);
    return b;
  };
  // Shared by the two lambdas below: stone takes the next number and stones starts again from 0
  // for each box.
  int tab = 0;
  auto stone = [this, &tab](ui::Control* parent, const char* name, int top, const char* caption,
                            bool visible) {
    auto* b = Make<ui::TButton>(parent, name, ui::Rect{24, top, 113, 25});
    b->SetCaption(caption);
    b->TabOrder = tab++;
    b->SetVisible(visible);
    return b;
  };
  // The picture fits between the last stone, which ends at 237 or 233, and the cancel button at
  // 348. FormCreate loads the image into both of these controls.
  auto cash_in = [this](ui::Control* parent, const char* name) {
    auto* image = Make<ui::TImage>(parent, name, ui::Rect{24, 240, 114, 103});
    image->AutoSize = true;
    image->SetVisible(false);
    return image;
  };

  // The stone buttons stand 24 pixels apart from the first one's top down.
  auto stones = [&](ui::Control* parent, const auto& table, int top) {
    tab = 0;
    for (const StoneButton& s : table) {
      // The table names the form's member to fill, so a new row needs a matching TButton pointer
      // in TForm1. Each stone starts hidden.
      this->*s.button = stone(parent, s.control, top, ui::Tr(s.name), false);
      top += 24;
    }
  };

  S_box = box("S_box", {372, 0, 165, 381}, ui::Tr("召喚"), 4);
  // The tops run from 44 to 212 in steps of 24, and the stones take tab orders 0 to 7.
  stones(S_box, kSummonStones, 44);
  // Made after the stones, so it gets tab order 8 and comes last in the box. Unlike them it starts
  // visible.
  s0 = stone(S_box, "s0", 348, ui::Tr("*CANSEL*"), true);
  cga = cash_in(S_box, "cga");

  i_box = box("i_box", {540, 4, 165, 381}, ui::Tr("ITEM"), 8);
  // Made without the label helper, which would also set a colour; this label keeps the one it is
  // created with.
  Label1 = Make<ui::TLabel>(i_box, "Label1", ui::Rect{12, 16, 139, 21});
  Label1->SetFont(Gothic(11, ui::clTeal));
  Label1->SetFit(ui::LineFit::Wrap);
  Label1->SetCaption(ui::Tr("ＩＴＥＭを使用するとCOMBOが１にもどります。"));
  // Starts 4 pixels higher than the summon stones, with tops from 40 to 208, and counts its tab
  // orders from 0 again, so Button6 gets 8 just as s0 does.
  stones(i_box, kItemStones, 40);
  Button6 = stone(i_box, "Button6", 348, ui::Tr("*CANSEL*"), true);
  cgb = cash_in(i_box, "cgb");
}

}  // namespace game
