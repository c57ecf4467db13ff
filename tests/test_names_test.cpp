#include <gtest/gtest.h>

#include <string>

namespace {

bool Readable(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!letter && c != '_' && c != '/') return false;
  }
  return true;
}

// ctest lists the suite by these names: bytes or addresses in them change from build to build.
TEST(TestNamesTest, EveryTestHasAStableReadableName) {
  const testing::UnitTest& all = *testing::UnitTest::GetInstance();
  for (int s = 0; s < all.total_test_suite_count(); ++s) {
    const testing::TestSuite& suite = *all.GetTestSuite(s);
    EXPECT_TRUE(Readable(suite.name())) << suite.name();
    for (int t = 0; t < suite.total_test_count(); ++t)
      EXPECT_TRUE(Readable(suite.GetTestInfo(t)->name()))
          << suite.name() << "." << suite.GetTestInfo(t)->name();
  }
}

}  // namespace
