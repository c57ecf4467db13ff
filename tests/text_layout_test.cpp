/*
 * Pins how text is broken into lines, shortened to a width and taken apart as UTF-8. The layout
 * and shortening cases measure with a renderer that gives every character the same advance, so the
 * expected breaks follow from counting and depend on no font. That renderer counts with
 * ui::Utf8Length, so a fault there shows up in the layout cases as well as in the UTF-8 cases,
 * which call the helpers directly.
 */
#include "ui/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/utf8.h"

namespace {

// Every character ten pixels wide, so widths in the cases read as character counts.
class FixedAdvanceRenderer : public ui::TextRenderer {
 public:
  // Counts characters, not bytes: "あいう" is nine bytes long but 30 wide, which is why it just fits
  // the 30 of JapaneseAnywhere.
  int TextWidth(const ui::TFont&, std::string_view utf8) override {
    return 10 * static_cast<int>(ui::Utf8Length(utf8));
  }
  int LineHeight(const ui::TFont&) override { return 10; }
  // The tests here compare strings only, so nothing needs to be painted.
  void DrawText(const ui::TFont&, std::string_view, ui::Bitmap&, int, int, ui::Rect, int) override {
  }
};

struct LayoutCase {
  const char* name;
  std::string text;
  // In pixels, ten to a character. A line that fills the width exactly still fits: 50 holds
  // "hello".
  int width;
  bool word_wrap;
  std::vector<std::string> lines;
};

class LayoutLinesTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutLinesTest, BreaksLikeAVclLabel) {
  FixedAdvanceRenderer renderer;
  const LayoutCase& c = GetParam();
  EXPECT_EQ(ui::LayoutLines(renderer, ui::TFont{}, c.text, c.width, c.word_wrap), c.lines)
      << "text \"" << c.text << "\" width " << c.width;
}

// In WrappedAtLastFittingBlank "one two" takes exactly 70, so the break falls at the second blank
// and not the first. In LongWordAfterShortOne the long word starts on a new line, even though one
// more character would fit after "ab ", and only then is cut every four. With a width of zero each
// line still takes one character, or the layout would never get on. In EnglishThenFullWidthMarks
// 60 would hold "Go now", but that would cut "now!", so the line ends at "Go"; the next one takes
// "now!" and two marks, six characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutLinesTest,
    testing::Values(
        // Hard breaks, with or without wrapping; empty lines stay.
        LayoutCase{"HardBreaksUnwrapped", "a\r\rb", 100, false, {"a", "", "b"}},
        LayoutCase{"MixedLineEndsUnwrapped", "a\r\nb\nc\rd", 100, false, {"a", "b", "c", "d"}},
        LayoutCase{"CrLfPairsWrapped", "a\r\n\r\nb", 100, true, {"a", "", "b"}},
        LayoutCase{"TrailingLineFeed", "a\n", 100, true, {"a", ""}},
        LayoutCase{"EmptyText", "", 100, true, {""}},
        // Without wrapping a line may run past the width.
        LayoutCase{"UnwrappedRunsPastWidth", "hello world", 50, false, {"hello world"}},
        // Latin words break at blanks, which neither line keeps.
        LayoutCase{"WrappedFits", "hello world", 110, true, {"hello world"}},
        LayoutCase{"WrappedAtBlank", "hello world", 50, true, {"hello", "world"}},
        LayoutCase{"WrappedAtLastFittingBlank", "one two three", 70, true, {"one two", "three"}},
        LayoutCase{"WrappedAtRunOfBlanks", "hello   world", 50, true, {"hello", "world"}},
        LayoutCase{"LeadingBlankKept", " hello world", 60, true, {" hello", "world"}},
        LayoutCase{"TrailingBlanksHang", "hello   ", 50, true, {"hello   "}},
        // A word longer than the line breaks between characters.
        LayoutCase{"LongWordCut", "abcdefghij", 40, true, {"abcd", "efgh", "ij"}},
        LayoutCase{"LongWordAfterShortOne", "ab abcdefgh", 40, true, {"ab", "abcd", "efgh"}},
        LayoutCase{"ZeroWidth", "abc def", 0, true, {"a", "b", "c", "d", "e", "f"}},
        // Japanese breaks between any two characters, and next to Latin.
        LayoutCase{"JapaneseAnywhere", "あいうえおかき", 30, true, {"あいう", "えおか", "き"}},
        LayoutCase{"JapaneseNextToLatin", "漢字とLatin", 40, true, {"漢字と", "Lati", "n"}},
        LayoutCase{"LatinThenJapanese", "word 日本", 50, true, {"word", "日本"}},
        LayoutCase{"HalfWidthKatakana", "ｱｲｳｴｵ", 20, true, {"ｱｲ", "ｳｴ", "ｵ"}},
        LayoutCase{"FullWidthLatin", "ＡＢＣ", 20, true, {"ＡＢ", "Ｃ"}},
        LayoutCase{"JapaneseWithCrLf", "今日は\r\n晴れ", 20, true, {"今日", "は", "晴れ"}},
        // English keeps its words whole beside the game's full-width marks, which break anywhere.
        LayoutCase{
            "EnglishThenFullWidthMarks", "Go now!＞＞＞", 60, true, {"Go", "now!＞＞", "＞"}},
        LayoutCase{
            "EnglishSentence", "Got a summon stone!!", 130, true, {"Got a summon", "stone!!"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line may be half as wide again as its room, since drawn at two thirds it still fits: 15
// characters are 150 wide and stay whole in 100. With 16 the line is cut so that the ellipsis is
// included in the 150, which leaves 14 characters and "…". For a width of 150 the limit is 225, so
// 21 characters and the ellipsis, 220 wide, are kept. Without any room the ellipsis alone remains,
// but an empty line stays empty.
TEST(KeptInWidthTest, KeepsTheLineWhileItReadsNarrowedAndEndsItWithAnEllipsisPastThat) {
  FixedAdvanceRenderer renderer;
  const struct {
    const char* what;
    std::string_view line;
    int width;
    std::string_view kept;
  } cases[] = {
      {"fits as it is", "abcdefghij", 100, "abcdefghij"},
      {"fits drawn at two thirds", "abcdefghijklmno", 100, "abcdefghijklmno"},
      {"one character more", "abcdefghijklmnop", 100, "abcdefghijklmn…"},
      {"the blanks before the cut go", "abcdefghijklm nopq", 100, "abcdefghijklm…"},
      {"Japanese and digits", "ＷＷＷＷＷＷＷＷ in STAGE2147483647", 150,
       "ＷＷＷＷＷＷＷＷ in STAGE2147…"},
      {"an empty line", "", 0, ""},
      {"no room", "abc", 0, "…"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ui::KeptInWidth(renderer, ui::TFont{}, c.line, c.width), c.kept) << c.what;
}

// Utf8Decode moves pos past what it read, so the loop has no step of its own; it ends only because
// malformed bytes move pos on too.
std::u32string DecodeAll(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) out += ui::Utf8Decode(utf8, pos);
  return out;
}

// A character that begins well and breaks off gives one replacement for all its bytes, while bytes
// that can never begin or continue one give a replacement each. ED A0 80 is already wrong at its
// second byte, so it gives three.
TEST(Utf8Test, DecodesCharactersAndReplacesMalformedBytes) {
  constexpr char32_t kBad = ui::kReplacementChar;
  EXPECT_EQ(DecodeAll("aあ😀"), (std::u32string{U'a', U'あ', U'😀'}));
  EXPECT_EQ(DecodeAll("\xE3\x81"), std::u32string{kBad});  // truncated at the end
  // The literal is split because a hex escape takes every hex digit that follows: joined up, the
  // "a" would become part of \x81.
  EXPECT_EQ(DecodeAll("\xE3\x81"
                      "a"),
            (std::u32string{kBad, U'a'}));                              // truncated in the middle
  EXPECT_EQ(DecodeAll("\xC0\xAF"), (std::u32string{kBad, kBad}));       // overlong '/'
  EXPECT_EQ(DecodeAll("\xED\xA0\x80"), (std::u32string(3, kBad)));      // surrogate
  EXPECT_EQ(DecodeAll("\xF4\x90\x80\x80"), (std::u32string(4, kBad)));  // past U+10FFFF
  EXPECT_EQ(DecodeAll("\xFF\x80"), (std::u32string{kBad, kBad}));
}

TEST(Utf8Test, CountsCharactersNotBytes) {
  EXPECT_EQ(ui::Utf8Length(""), 0u);
  EXPECT_EQ(ui::Utf8Length("あいうabc"), 6u);
  // The two bytes of the broken-off character count once, as they decode to one replacement: a, b
  // and that one make 3.
  EXPECT_EQ(ui::Utf8Length("ab\xE3\x81"), 3u);
}

TEST(Utf8Test, AppendEncodesWhatDecodeReads) {
  std::string utf8;
  for (char32_t c : {U'A', U'\u00E9', U'あ', U'\uFFFD', U'😀'}) ui::Utf8Append(utf8, c);
  EXPECT_EQ(utf8, "Aéあ\uFFFD😀");
  // UTF-8 has no form for a lone surrogate, so the replacement character is written instead of ED
  // A0 80, which the decoder would read back as three replacements.
  std::string surrogate;
  ui::Utf8Append(surrogate, 0xD800);
  EXPECT_EQ(surrogate, "\uFFFD");
}

// The result holds the lead and then as many pieces as asked for, so count + 1 in all, however
// short the text is: "ab" with 4 gives an empty lead, two empty steps, "a" and "b". A count of 0
// leaves the whole text as the lead.
TEST(Utf8Test, SplitLastGivesTheLeadThenEachOfTheLastCharactersAlone) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(ui::Utf8SplitLast("キョエエエ", 3), (Pieces{"キョ", "エ", "エ", "エ"}));
  EXPECT_EQ(ui::Utf8SplitLast("Kyaeee", 3), (Pieces{"Kya", "e", "e", "e"}));
  EXPECT_EQ(ui::Utf8SplitLast("abc", 3), (Pieces{"", "a", "b", "c"}));
  EXPECT_EQ(ui::Utf8SplitLast("a😀", 0), (Pieces{"a😀"}));
  // A short text still gives every step, the first ones empty.
  EXPECT_EQ(ui::Utf8SplitLast("ab", 4), (Pieces{"", "", "", "a", "b"}));
  EXPECT_EQ(ui::Utf8SplitLast("", 2), (Pieces{"", "", ""}));
  // A malformed byte counts as one character and stays as it was.
  EXPECT_EQ(ui::Utf8SplitLast("a\xFF"
                              "b",
                              2),
            (Pieces{"a", "\xFF", "b"}));
}

}  // namespace
