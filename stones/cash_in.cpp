#include <numeric>
#include <string>

#include "stones/stone_box.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {

namespace {

// Turns every stone of a full set into points per stone × combo, once the player agrees.
void CashIn(TForm1& f, const StoneTable& stones, ui::TImage* picture, std::int32_t points,
            const char* question) {
  std::int32_t n = std::accumulate(stones.begin(), stones.end(), 0, [&](int sum, const auto& s) {
    return sum + f.g.stock[s.index];
  });
  if (f.App().MessageDlgYesNo(ui::FormatText(ui::Tr(question), n)) == ui::ModalResult::No) return;
  std::int64_t gained = std::int64_t{points} * n * f.g.combo;
  f.AddScore(points * n);
  for (const StoneButton& s : stones) f.g.stock[s.index] = 0;
  f.PlaySe("yatta");
  // TRANSLATORS: the points the stones were worth, in a box.
  f.App().ShowMessage(ui::FormatText(ui::Tr("%1$d点入手した!!"), gained));
  // The box stays open: it shows what is left, as opening it would, so nothing empty is spent.
  ShowHeldStones(f, stones, picture);
}

}  // namespace

void TForm1::cgaClick() {
  CashIn(*this, kSummonStones, cga, 10,
         ui::Translatable(
             // TRANSLATORS: a question in a box: the number of summon stones held.
             "召喚石を全て点数に変えるよ。\r召喚石の数×10×Combo分の点数を加算するよ。\r"
             "※召喚石は全てなくなつてしまいます。\r\rよろしいですか？\r\r召喚石の数：%1$d個"));
}

void TForm1::cgbClick() {
  CashIn(*this, kItemStones, cgb, 5,
         ui::Translatable(
             // TRANSLATORS: a question in a box: the number of items held.
             "ITEMを全て点数に変えるよ。\rITEMの数×5×Combo分の点数を加算するよ。\r"
             "※ITEMは全てなくなつてしまいます。\r\rよろしいですか？\r\rITEMの数：%1$d個"));
}

}  // namespace game
