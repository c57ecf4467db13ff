/*
 * Hands a value to setenv, told to overwrite, and nullopt to unsetenv.
 */
#include <cstdlib>

#include "tests/support/environment.h"

namespace test_support {

void SetEnvironment(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}

}  // namespace test_support
