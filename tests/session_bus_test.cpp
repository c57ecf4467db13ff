/*
 * Sets up four environments and checks what DBUS_SESSION_BUS_ADDRESS holds after the call: the
 * failing address goes in where the variable is unset or empty and the runtime folder has no bus.
 */
#include "ui/sdl/session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "tests/support/fixture_files.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr const char* kFailsAtOnce = "unix:path=/nonexistent";

struct BusCase {
  const char* label;
  // No value means that the variable is unset; in expected it means that it must stay so.
  std::optional<std::string> address;
  bool runtime_folder_holds_a_bus;
  std::optional<std::string> expected;
};

TEST(SessionBusTest, OnlyABusNamedNowhereFailsAtOnce) {
  test_support::TempDir with_bus, without_bus;
  const std::string socket_path = (with_bus.path() / "bus").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The structure is zeroed and the last byte held back, so even a path cut short stays
  // terminated.
  std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
  const int bus = socket(AF_UNIX, SOCK_STREAM, 0);
  // Binding creates the socket file; nothing listens on it.
  ASSERT_EQ(bind(bus, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

  const BusCase cases[] = {
      {"no address", std::nullopt, false, kFailsAtOnce},
      {"an empty address", "", false, kFailsAtOnce},
      {"an address", "unix:path=/run/user/1000/bus", false, "unix:path=/run/user/1000/bus"},
      {"the user's bus in the runtime folder", std::nullopt, true, std::nullopt},
  };
  for (const BusCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Scoped to one round, so no case inherits another's environment.
    test_support::ScopedEnv runtime_folder(
        "XDG_RUNTIME_DIR", (c.runtime_folder_holds_a_bus ? with_bus : without_bus).path().string());
    test_support::ScopedEnv session_bus("DBUS_SESSION_BUS_ADDRESS", c.address);
    ui::GiveDbusAnAddressThatFailsAtOnce();
    const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, c.expected);
  }
  close(bus);
}

}  // namespace
