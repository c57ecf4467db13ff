#include <cstdlib>

#include "tests/support/environment.h"

namespace test_support {

// An empty value unsets a variable on Windows.
void SetEnvironment(const char* name, const std::optional<std::string>& value) {
  _putenv_s(name, value ? value->c_str() : "");
}

}  // namespace test_support
