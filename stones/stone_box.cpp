/*
 * Works the item and summon boxes from g.stock: opening a box places it and then shows what the
 * stock holds, and spending goes through a reference into that same stock.
 */
#include "stones/stone_box.h"

#include <algorithm>

namespace game {

void ShowHeldStones(TForm1& form, const StoneTable& stones, ui::TImage* cash_in) {
  auto held = [&](const StoneButton& s) { return form.g.stock[s.index] != 0; };
  for (const StoneButton& s : stones) (form.*s.button)->SetVisible(held(s));
  cash_in->SetVisible(std::all_of(stones.begin(), stones.end(), held));
}

void OpenStoneBox(TForm1& form, ui::TGroupBox* box, const StoneTable& stones, ui::TImage* cash_in) {
  box->SetLeft(204);
  box->SetTop(0);
  box->SetVisible(true);
  ShowHeldStones(form, stones, cash_in);
}

// The result aliases g.stock, so a decrement on it spends the stone; place must be 0 to 7.
std::uint8_t& StoneCount(TForm1& form, const StoneTable& stones, int place) {
  return form.g.stock[stones[place].index];
}

void TellEffect(TForm1& form, const std::string& first) {
  form.SetMessage(first);
  form.Pause(1);
}

}  // namespace game
