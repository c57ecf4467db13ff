/*
 * Takes Windows face names, in full-width or plain spelling, through the resolver and SDL_ttf to
 * see that the chosen font file opens and holds Japanese glyphs. A separate test releases the
 * resolver between lookups and compares addresses, since Resolve hands out references.
 */
#include "ui/sdl/font_resolver.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

struct FaceCase {
  const char* name;
  const char* layout_name;
  // Null when the case accepts whichever family the fallback picks and the glyphs alone decide.
  const char* family;
};

class FontResolverTest : public testing::TestWithParam<FaceCase> {};

TEST_P(FontResolverTest, MapsWindowsFacesToIpaFontsThatShowJapanese) {
  ui::FontResolver resolver;
  const ui::FontFace& face = resolver.Resolve(GetParam().layout_name);
  if (GetParam().family != nullptr) {
    EXPECT_EQ(face.family, GetParam().family);
  }

  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), 16, face.index);
  ASSERT_NE(font, nullptr) << face.file;
  // One character each of hiragana, katakana, kanji and half-width katakana.
  for (Uint32 c : {U'あ', U'ア', U'漢', U'ｱ'}) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << c;
  TTF_CloseFont(font);
  TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(Faces, FontResolverTest,
                         testing::Values(FaceCase{"FullWidthGothic", "ＭＳ Ｐゴシック",
                                                  "IPAPGothic"},
                                         FaceCase{"Gothic", "MS PGothic", "IPAPGothic"},
                                         FaceCase{"FullWidthMincho", "ＭＳ Ｐ明朝", "IPAPMincho"},
                                         FaceCase{"Mincho", "MS PMincho", "IPAPMincho"},
                                         // A face without kana falls back to a Japanese one.
                                         FaceCase{"LatinFaceFallsBack", "DejaVu Sans", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontResolverReleaseTest, FacesFoundStayAndNewNamesLoadTheConfigurationAgain) {
  ui::FontResolver resolver;
  const ui::FontFace& gothic = resolver.Resolve("ＭＳ Ｐゴシック");
  const std::string gothic_file = gothic.file;
  resolver.Release();
  // The same address, not just an equal face: references such as gothic must outlive Release.
  EXPECT_EQ(&resolver.Resolve("ＭＳ Ｐゴシック"), &gothic);
  EXPECT_EQ(gothic.file, gothic_file);
  // A name not asked for before, so the faces already found cannot answer it.
  EXPECT_EQ(resolver.Resolve("ＭＳ Ｐ明朝").family, "IPAPMincho");
  resolver.Release();
  resolver.Release();
}

}  // namespace
