/*
 * Runs patterns through ui::FormatText with the same three values each time and compares the whole
 * result, so a case pins both what is filled in and what must come back untouched. Each FormatCase
 * runs as a test of its own.
 */
#include "ui/text_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct FormatCase {
  const char* name;
  std::string pattern;
  std::string expected;
};

class FormatTextTest : public testing::TestWithParam<FormatCase> {};

// The values: a text, a negative number and a 64-bit one.
TEST_P(FormatTextTest, FillsNumberedPlaceholdersAndLeavesEverythingElse) {
  const FormatCase& c = GetParam();
  // 9876543210 is past the largest 32-bit number, 4294967295, so a value narrowed on its way
  // through would show up as other digits in the Reordered case.
  EXPECT_EQ(ui::FormatText(c.pattern, std::string("ミネコ"), -5, std::int64_t{9876543210}),
            c.expected);
}

// The lambda makes the case's name the end of the test's name, so names must be unique here and
// keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTextTest,
    testing::Values(FormatCase{"InOrder", "%1$sの攻撃%2$d", "ミネコの攻撃-5"},
                    FormatCase{"Reordered", "%3$d for %1$s", "9876543210 for ミネコ"},
                    FormatCase{"Repeated", "%1$s%1$s", "ミネコミネコ"},
                    FormatCase{"NoPlaceholder", "どうする？", "どうする？"},
                    FormatCase{"PercentSign", "100%% %2$d%%", "100% -5%"},
                    // What is not a placeholder of ours stays as written, so that a fault shows.
                    FormatCase{"PastTheValues", "%4$s and %12$d", "%4$s and %12$d"},
                    FormatCase{"NumberZero", "%0$s", "%0$s"},
                    FormatCase{"WithoutNumber", "%s %d", "%s %d"},
                    FormatCase{"OtherConversion", "%1$x", "%1$x"},
                    FormatCase{"Unfinished", "50%", "50%"},
                    FormatCase{"UnfinishedNumbered", "%1$", "%1$"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
