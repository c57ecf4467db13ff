#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "ui/sdl/session_bus.h"

namespace ui {
namespace {

// D-Bus takes an empty address for none.
bool Named(const char* value) { return value != nullptr && *value != '\0'; }

// D-Bus looks for the user's bus there before it would fork.
bool RuntimeFolderHoldsABus() {
  const char* folder = std::getenv("XDG_RUNTIME_DIR");
  struct stat info {};
  return Named(folder) && stat((std::string(folder) + "/bus").c_str(), &info) == 0 &&
         S_ISSOCK(info.st_mode);
}

}  // namespace

void GiveDbusAnAddressThatFailsAtOnce() {
  if (Named(std::getenv("DBUS_SESSION_BUS_ADDRESS")) || RuntimeFolderHoldsABus()) return;
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
}

}  // namespace ui
