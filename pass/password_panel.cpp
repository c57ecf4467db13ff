#include <array>
#include <string>

#include "app/unit1.h"
#include "ui/text_format.h"
#include "ui/translatable.h"
#include "ui/translation.h"

namespace game {

namespace {

// The pass names the bracket of the best score.
std::string PassPrefix(std::int32_t hi_score) {
  static constexpr std::array<const char*, 10> kThousands{
      "PT0K-",    "WH1K-",  "ABATA2K-", "BOLT3K-", "TOY4K-",
      "ANIME5K-", "OTA6K-", "VEP7K-",   "LUM8K-",  "GUGU9K-"};
  // An empty prefix makes b5Click leave the whole pass empty. The upper bracket has to return
  // before the table lookup, which covers 0 to 9999: 7450 gives index 7.
  if (hi_score < 0 || hi_score >= 1000000) return "";
  if (hi_score >= 10000) return "SOUTHXK-";
  return kThousands[hi_score / 1000];
}

std::string Title(std::int32_t kawaii) {
  static constexpr std::array<const char*, 5> kTitles{
      ui::Translatable("PRETTY･RABIT"), ui::Translatable("QT･RABIT"), ui::Translatable("LUV･RABIT"),
      ui::Translatable("DYNAMITE･RABIT"), ui::Translatable("QUEEN･RABIT")};
  if (kawaii < 10 || kawaii >= 100000) return "";
  const char* title = kawaii >= 40 ? ui::Translatable("<RABIT･LADY>") : kTitles[(kawaii - 10) / 6];
  // TRANSLATORS: the title the player's cuteness has earned, on the password panel (201 pixels).
  return ui::FormatText(ui::Tr("称号:【%1$s】"), ui::Tr(title));
}

}  // namespace

void TForm1::b5Click() {
  PlaySe("pass.wav");
  std::string prefix = PassPrefix(g.hi_score);
  std::string pass = prefix.empty() ? "" : prefix + std::to_string(g.score);
  pass_l->SetLine(0, ui::Tr("** PASSWORD **"));
  // TRANSLATORS: the password panel, 201 pixels wide: copy it into the guest book.
  pass_l->SetLine(1, ui::Tr("(Copyしてゲストブックに♪）"));
  // TRANSLATORS: the name of the player who holds the best score.
  pass_l->SetLine(2, ui::FormatText(ui::Tr("SOUTH DATA-->%1$sさん"), g.hi_name));
  pass_l->SetLine(3, Title(g.kawaii));
  pass_l->SetLine(4, ui::FormatText(ui::Tr("HI-SCORE:%1$d"), g.hi_score));
  pass_l->SetLine(5, "PASS:" + pass);
  pass_l->SetVisible(!pass_l->Visible());
}

}  // namespace game
