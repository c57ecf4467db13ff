#include "ui/sjis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

TEST(SjisTest, ConvertsKnownTextBothWays) {
  struct Case {
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"Moss Reef 0~\\", "Moss Reef 0~\\"},
      {"\xCE\xC0\xD9\xCB\xDE\xB0\xD1", "ﾎﾀﾙﾋﾞｰﾑ"},
      {"\x83\x7A\x83\x5E\x83\x8B\x81\x40\x88\x9F", "ホタル　亜"},
      {"\x81\x60\x87\x54\xFA\x40\xF0\x40", "～Ⅰⅰ\uE000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::Cp932ToUtf8(c.cp932), c.utf8);
    EXPECT_EQ(ui::Utf8ToCp932(c.utf8), c.cp932);
  }
}

TEST(SjisTest, BytesThatWouldNotComeBackAreEscaped) {
  // 80 and FF are no characters, 81 lacks its trail byte, FA4A is IBM's copy of 8754 (Ⅰ) and
  // ED40 NEC's copy of FA5C.
  EXPECT_EQ(ui::Cp932ToUtf8("\x80 \xFF \x81"), "\uF780 \uF7FF \uF781");
  EXPECT_EQ(ui::Cp932ToUtf8("\xFA\x4A\xED\x40"), "\uF7FA\uF74A\uF7ED\uF740");
  EXPECT_EQ(ui::Utf8ToCp932("\uF780\uF7FA\uF74A"), "\x80\xFA\x4A");
}

TEST(SjisTest, EveryPairOfBytesSurvivesDecodeAndEncode) {
  for (unsigned first = 0; first < 256; ++first) {
    for (unsigned second = 0; second < 256; ++second) {
      const std::string bytes = {static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(ui::Utf8ToCp932(ui::Cp932ToUtf8(bytes)), bytes) << first << " " << second;
    }
  }
}

TEST(SjisTest, RandomBytesSurviveDecodeAndEncode) {
  std::mt19937 random(932);
  std::string bytes(100000, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  EXPECT_EQ(ui::Utf8ToCp932(ui::Cp932ToUtf8(bytes)), bytes);
}

TEST(SjisTest, WhatCannotBeEncodedBecomesAQuestionMark) {
  EXPECT_EQ(ui::Utf8ToCp932("café 😀"), "caf? ?");
  // Each byte of malformed UTF-8: a cut-off ホ, a surrogate, an overlong slash, a stray trail.
  EXPECT_EQ(ui::Utf8ToCp932("\xE3\x83|\xED\xA0\x80|\xC0\xAF|\x80"), "??|???|??|?");
  // Linux input methods type WAVE DASH where Windows has FULLWIDTH TILDE; both are 8160.
  EXPECT_EQ(ui::Utf8ToCp932("\u301C"), "\x81\x60");
}

TEST(SjisTest, TellsWhichCharactersAreEncodable) {
  for (char32_t cp : {U'A', U'\0', U'ﾎ', U'ホ', U'亜', U'\uE000', U'\u301C'}) {
    EXPECT_TRUE(ui::IsCp932Encodable(cp)) << static_cast<unsigned>(cp);
  }
  for (char32_t cp : {U'é', U'\uF780', U'\uF7FF', U'\U0001F600', char32_t{0xD800}}) {
    EXPECT_FALSE(ui::IsCp932Encodable(cp)) << static_cast<unsigned>(cp);
  }
}

}  // namespace
