/*
 * Checks that the font resolver answers a face name the system lacks with a file from the fonts
 * folder beside the program, each case pairing a name with the file expected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ui/player_folders.h"
#include "ui/sdl/font_resolver.h"

namespace {

namespace fs = std::filesystem;

struct BundledCase {
  const char* layout_name;
  const char* file;
};

class BundledFontTest : public testing::TestWithParam<BundledCase> {};

// Wine has neither face the layout names, so the fonts beside the program stand in for them.
TEST_P(BundledFontTest, StandsInForAFaceTheSystemLacks) {
  ui::FontResolver resolver;
  const ui::FontFace& face = resolver.Resolve(GetParam().layout_name);
  // The path is UTF-8 in plain chars; read as char8_t it converts as such, where Windows would
  // take char for the ANSI code page.
  EXPECT_EQ(fs::path(reinterpret_cast<const char8_t*>(face.file.c_str())),
            ui::ProgramFolder() / "fonts" / GetParam().file);
  EXPECT_EQ(face.index, 0);
}

INSTANTIATE_TEST_SUITE_P(Faces, BundledFontTest,
                         testing::Values(BundledCase{"ＭＳ Ｐゴシック", "ipagp.ttf"},
                                         BundledCase{"MS PGothic", "ipagp.ttf"},
                                         BundledCase{"ＭＳ Ｐ明朝", "ipamp.ttf"},
                                         BundledCase{"ＭＳ 明朝", "ipamp.ttf"},
                                         BundledCase{"No Such Face", "ipagp.ttf"}));

}  // namespace
