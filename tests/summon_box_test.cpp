/*
 * Plays summons from the stone box on the real form and checks what they show, sound, cost and
 * change. The main test walks a table: a row sets up the battle, queues the box answers and random
 * draws, clicks the stone's button, then compares sounds, scene frames, messages, boxes, virtual
 * times and game variables. The variables are copied when the battle's tail begins, so its later
 * changes are not mixed in. The second test removes a picture and checks where the summon stops.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/stones_test.h"

namespace {

using SummonBoxTest = test_support::StonesTest;
using test_support::PictureColor;

// Appends whole strings because a mark is a kana of several UTF-8 bytes, which std::string's fill
// constructor could not repeat. Zero or a negative n gives an empty string.
std::string Times(const std::string& mark, int n) {
  std::string marks;
  for (int i = 0; i < n; ++i) marks += mark;
  return marks;
}

// Before the summon.
struct Setup {
  // Rows fill this by position: {120, 5, 1, 30, 30, 1, 100, 3} means hp 120, str 5, lv 1, enemy HP
  // 30 of 30 at level 1, score 100 and combo 3.
  std::int32_t hp, str, lv, e_hp, e_maxhp, e_lv, score, combo;
};
// When the battle's tail begins: the enemy's turn, or the victory.
struct Result {
  std::int32_t hp, str, e_hp, score;
};

struct SummonCase {
  ui::TButton* game::TForm1::*button;
  int stone;
  Setup setup;
  std::vector<std::pair<std::int32_t, std::int32_t>> draws;  // the effect's own
  std::string sound, picture;
  std::vector<std::string> lines;  // the messages shown, from the cry on
  std::vector<std::string> boxes;
  int effect_ms;
  bool victory;
  Result result;
};

TEST_F(SummonBoxTest, EverySummonAtItsBounds) {
  using game::TForm1;
  const std::string kuchibeni = "【くちべに】を召喚した!!キョエ" + Times("エ", 10);
  const std::string aura = "【聖獣アウラ】を召喚した!!グ" + Times("ア", 10);
  const std::string chies = "【知恵の実】を召喚した!!\r" + Times("ピ", 10);
  const std::string fenix = "【フェニックス】を召喚した!!\rひょ" + Times("う", 10);
  const std::string sea = "【シーベイビー】を召喚した!!\rあわ" + Times("わ", 10);
  const std::string moon = "【ムーンチャイルド】を召喚した!!\rキ" + Times("ラ", 10);
  const std::string sun = "【サンガール】を召喚した!!\rピ" + Times("カ", 10);
  const std::string hero = "【勇者グージーグージー】を召喚した!!\rゴ" + Times("ゴ", 10);
  const std::string sun_box =
      "攻撃力と引き換えに、攻撃力×50のHPが回復した!!\r\r攻撃力が1になってしまった!!";
  // The rows sit where the arithmetic turns. Halving follows (e_hp - 1) / 2 in whole numbers: 1
  // and 2 both give 0, 100 gives 49 and 101 gives 50. Draws of 4 and 14 deal 24 and 34 damage, and
  // the enemy's HP may end below zero (10 - 34 = -24). HP 120 at combo 3 adds 360 to the score of
  // 100. Attack 1 adds 50 HP; attack 30 would add 1500, but HP stops at 999.
  const SummonCase cases[] = {
      {&TForm1::s1,
       1,
       {50, 5, 1, 30, 30, 1, 100, 2},
       {},
       "kuchibeni.wav",
       "s3.bmp",
       {kuchibeni, "力がみなぎる!!", "力がみなぎる!!\r攻撃力が1upした!!"},
       {},
       1200,
       false,
       {50, 6, 30, 100}},
      {&TForm1::s2,
       2,
       {50, 5, 1, 30, 30, 1, 100, 2},
       {{15, 4}},
       "aura.wav",
       "s2.bmp",
       {aura, "破壊的な攻撃!!", "破壊的な攻撃!!\r24ダメージ与えた!!"},
       {},
       1200,
       false,
       {50, 5, 6, 100}},
      {&TForm1::s2,
       2,
       {50, 5, 1, 10, 30, 1, 100, 2},
       {{15, 14}},
       "aura.wav",
       "s2.bmp",
       {aura, "破壊的な攻撃!!", "破壊的な攻撃!!\r34ダメージ与えた!!"},
       {},
       1200,
       true,
       {50, 5, -24, 100}},
      {&TForm1::s3,
       3,
       {50, 5, 1, 1, 30, 1, 100, 2},
       {},
       "chies.wav",
       "s4.bmp",
       {chies, "不思議な力が敵を包む", "敵のHPが半分になった!!"},
       {},
       1200,
       true,
       {50, 5, 0, 100}},
      {&TForm1::s3,
       3,
       {50, 5, 1, 2, 30, 1, 100, 2},
       {},
       "chies.wav",
       "s4.bmp",
       {chies, "不思議な力が敵を包む", "敵のHPが半分になった!!"},
       {},
       1200,
       true,
       {50, 5, 0, 100}},
      {&TForm1::s3,
       3,
       {50, 5, 1, 100, 120, 1, 100, 2},
       {},
       "chies.wav",
       "s4.bmp",
       {chies, "不思議な力が敵を包む", "敵のHPが半分になった!!"},
       {},
       1200,
       false,
       {50, 5, 49, 100}},
      {&TForm1::s3,
       3,
       {50, 5, 1, 101, 120, 1, 100, 2},
       {},
       "chies.wav",
       "s4.bmp",
       {chies, "不思議な力が敵を包む", "敵のHPが半分になった!!"},
       {},
       1200,
       false,
       {50, 5, 50, 100}},
      {&TForm1::s4,
       4,
       {50, 5, 3, 30, 30, 2, 100, 2},
       {{10, 7}},
       "fenix.wav",
       "s1.bmp",
       {fenix, "不思議な力がみなぎる", "HPが62上昇した!!"},
       {},
       1200,
       false,
       {112, 5, 30, 100}},
      {&TForm1::s5,
       5,
       {80, 5, 1, 30, 30, 1, 100, 2},
       {},
       "2.wav",
       "s5a.bmp",
       {sea, "海の力を呼び寄せた!!"},
       {"敵を即死させた!!\r\r代わりに自分のHPが１になってしまった!!"},
       300,
       true,
       {1, 5, 0, 100}},
      {&TForm1::s6,
       6,
       {120, 5, 1, 30, 30, 1, 100, 3},
       {},
       "2.wav",
       "s6.bmp",
       {moon, "月の力が働いた!!", ""},
       {"なんと、ＨＰ×Combo分の点数を得た!!"},
       600,
       false,
       {120, 5, 30, 460}},
      {&TForm1::s7,
       7,
       {50, 1, 1, 30, 30, 1, 100, 2},
       {},
       "2.wav",
       "s7.bmp",
       {sun, "太陽の力が働いた!!"},
       {sun_box},
       300,
       false,
       {100, 1, 30, 100}},
      {&TForm1::s7,
       7,
       {50, 30, 1, 30, 30, 1, 100, 2},
       {},
       "2.wav",
       "s7.bmp",
       {sun, "太陽の力が働いた!!"},
       {sun_box},
       300,
       false,
       {999, 1, 30, 100}},
      {&TForm1::s8,
       8,
       {50, 5, 1, 30, 30, 1, 100, 2},
       {},
       "2.wav",
       "s8.bmp",
       {hero, "＞勇気"},
       {"敵に29のダメージ!!"},
       300,
       false,
       {50, 5, 1, 100}},
      {&TForm1::s8,
       8,
       {50, 5, 1, 20, 30, 1, 100, 2},
       {},
       "2.wav",
       "s8.bmp",
       {hero, "＞勇気"},
       {"敵に29のダメージ!!"},
       300,
       true,
       {50, 5, -9, 100}},
  };
  for (const SummonCase& c : cases) {
    SCOPED_TRACE(c.lines[0] + " at e_hp " + std::to_string(c.setup.e_hp));
    // Clears what the last row left. This also wipes the delay and the name the fixture had set,
    // so both are given again.
    g = {};
    g.wait = 300;
    g.p_name = "ウサ";
    g.hp = c.setup.hp;
    g.str = c.setup.str;
    g.lv = c.setup.lv;
    g.score = c.setup.score;
    g.combo = c.setup.combo;
    InBattle(c.setup.e_lv, c.setup.e_hp);
    // Set after InBattle, which makes the maximum equal to the current HP; a row such as 100 of
    // 120 needs its own.
    g.e_maxhp = c.setup.e_maxhp;
    g.stock[c.stone] = 3;
    h.Click(f.b2);
    ASSERT_TRUE((f.*c.button)->Showing());
    // Reading both here drops what opening the box sounded and drew, so the later readings begin
    // at the click.
    NewSounds();
    NewCentres();
    h.boxes.clear();
    shown.clear();
    // Answers and draws are queued before the click because the summon runs inside it. The
    // effect's draws come first, then those of the tail.
    for (std::size_t i = 0; i < c.boxes.size(); ++i) h.Answer(ui::ModalResult::Ok);
    for (auto [n, value] : c.draws) h.random.Expect(n, value);
    if (c.victory)
      Script({{10, 0}, {25, 0}, {3, 1}, {5, 0}});
    else
      Script({{c.setup.e_lv + 1, 0}, {20, 1}});  // the enemy misses
    std::optional<game::GameVars> at_tail;
    std::int64_t tail_ms = -1;
    // The fixture's recorder is kept and called first, since Shown and ShownAt depend on its log.
    // Only the first tail message takes the copy.
    auto note = h.backend.on_present;
    h.backend.on_present = [&](const auto& present) {
      note(present);
      const std::string& message = f.moji_l->Caption();
      if (!at_tail && (message.starts_with("敵・") || message.starts_with("くしゃ"))) {
        at_tail = g;
        tail_ms = present.time;
      }
    };
    const std::int64_t start = h.Now();
    h.Click(f.*c.button);
    // The lambda refers to locals of this iteration, so it must come off before they go out of
    // scope.
    h.backend.on_present = note;

    EXPECT_FALSE(f.S_box->Visible());
    EXPECT_EQ(g.stock[c.stone], 2);
    const std::vector<std::string> sounds = c.sound == "2.wav"
                                                ? std::vector<std::string>{"2.wav", "1.wav"}
                                                : std::vector<std::string>{c.sound};
    EXPECT_EQ(NewSounds(), sounds);
    std::vector<ui::Pixel> scene = NewCentres();
    ASSERT_GT(scene.size(), 62u);
    EXPECT_EQ(scene[31], ui::ToPixel(PictureColor(c.picture))) << "it fills the scene halfway";
    EXPECT_EQ(scene[61], ui::ToPixel(PictureColor("1.bmp"))) << "and is gone at the slide's end";
    EXPECT_EQ(f.cg->Canvas().BrushColor, ui::clWhite) << "the slide leaves a white brush";
    std::vector<std::string> messages = Shown();
    auto from = std::find(messages.begin(), messages.end(), c.lines[0]);
    ASSERT_NE(from, messages.end());
    EXPECT_EQ(std::vector<std::string>(from, from + static_cast<std::ptrdiff_t>(c.lines.size())),
              c.lines);
    // 31 steps of 35 ms and a pause of 250 ms put the cry 1335 ms after the click.
    EXPECT_EQ(ShownAt(c.lines[0]), start + 31 * 35 + 250);
    std::vector<std::string> texts;
    for (const auto& box : h.boxes) texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxes);
    ASSERT_TRUE(at_tail.has_value());
    // A 1200 ms effect that leaves the enemy alive reaches its tail at 1335 + 300 + 1200 + 25 =
    // 2860 ms.
    EXPECT_EQ(tail_ms - start, 31 * 35 + 250 + 300 + c.effect_ms + (c.victory ? 5 : 25));
    EXPECT_EQ(at_tail->hp, c.result.hp);
    EXPECT_EQ(at_tail->str, c.result.str);
    EXPECT_EQ(at_tail->e_hp, c.result.e_hp);
    EXPECT_EQ(at_tail->score, c.result.score);
    EXPECT_EQ(g.battle_f, !c.victory);
    EXPECT_EQ(f.b1->Enabled(), !c.victory);
    EXPECT_TRUE(h.random.Exhausted());
    g.stock[c.stone] = 0;
  }
}

// The stock falls from 2 to 1 while the message stays at its opening words, without the cry, which
// places the stop between the two. The answer queued before the click closes the error box.
TEST_F(SummonBoxTest, AMissingPictureStopsTheSummonOnceTheStoneIsSpent) {
  InBattle(1, 30);
  g.stock[8] = 2;
  std::filesystem::remove(f.CgPath("s8.bmp"));
  h.Click(f.b2);
  h.Answer(ui::ModalResult::Ok);
  h.Click(f.s8);

  ASSERT_EQ(h.boxes.size(), 1u);
  EXPECT_EQ(h.boxes[0].kind, ui::MessageBoxForm::Kind::Error);
  EXPECT_EQ(g.stock[8], 1);
  EXPECT_FALSE(f.S_box->Visible());
  EXPECT_EQ(f.moji_l->Caption(), "【勇者グージーグージー】を召喚した!!");
  EXPECT_EQ(g.e_hp, 30) << "no effect, and the enemy does not move";
  EXPECT_TRUE(g.battle_f);
  EXPECT_TRUE(f.b1->Enabled());
}

}  // namespace
