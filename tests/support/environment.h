#pragma once

#include <optional>
#include <string>

namespace test_support {

// Sets an environment variable of the process, or unsets it for nothing.
void SetEnvironment(const char* name, const std::optional<std::string>& value);

}  // namespace test_support
