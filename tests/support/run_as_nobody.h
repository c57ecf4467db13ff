#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

namespace test_support {

// Root may write into any folder, so a test of a folder nobody may write runs as nobody there.
// For anyone else it changes nothing.
class RunAsNobody {
 public:
  RunAsNobody() : root_(geteuid() == 0) {
    if (root_) active_ = seteuid(kNobody) == 0;
  }
  ~RunAsNobody() {
    if (active_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  RunAsNobody(const RunAsNobody&) = delete;
  RunAsNobody& operator=(const RunAsNobody&) = delete;

  bool usable() const { return !root_ || active_; }

 private:
  static constexpr uid_t kNobody = 65534;
  bool root_;
  bool active_ = false;
};

}  // namespace test_support
