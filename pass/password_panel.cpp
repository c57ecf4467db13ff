/*
 * Fills the pass_l panel with the best score, a title and a pass, then toggles its visibility.
 * b5Click rewrites the lines on each click, including the one that hides the panel.
 */
#include <array>
#include <string>

#include "app/unit1.h"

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
  static constexpr std::array<const char*, 5> kTitles{"PRETTY･RABIT", "QT･RABIT", "LUV･RABIT",
                                                      "DYNAMITE･RABIT", "QUEEN･RABIT"};
  if (kawaii < 10 || kawaii >= 100000) return "";
  // Values 10 to 39 map to indexes 0 to 4 in steps of six, so 22 gives index 2. From 40 on the
  // index would leave the table.
  const char* title = kawaii >= 40 ? "<RABIT･LADY>" : kTitles[(kawaii - 10) / 6];
  return std::string("称号:【") + title + "】";
}

}  // namespace

void TForm1::b5Click() {
  PlaySe("pass.wav");
  std::string prefix = PassPrefix(g.hi_score);
  // The prefix follows the best score but the number is the current one: 7450 and 1200 give
  // VEP7K-1200.
  std::string pass = prefix.empty() ? "" : prefix + std::to_string(g.score);
  pass_l->SetLine(0, "** PASSWORD **");
  pass_l->SetLine(1, "(Copyしてゲストブックに♪）");
  pass_l->SetLine(2, "SOUTH DATA-->" + g.hi_name + "さん");
  pass_l->SetLine(3, Title(g.kawaii));
  pass_l->SetLine(4, "HI-SCORE:" + std::to_string(g.hi_score));
  pass_l->SetLine(5, "PASS:" + pass);
  pass_l->SetVisible(!pass_l->Visible());
}

}  // namespace game
