#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "tests/support/fixture_files.h"
#include "tests/support/scoped_env.h"
#include "ui/sdl/sdl_backend.h"

namespace {

using test_support::ScopedEnv;

// As over SSH without X: no display of any kind to connect to.
struct NoDisplay {
  test_support::TempDir empty_runtime_dir;
  ScopedEnv display{"DISPLAY", std::nullopt};
  ScopedEnv wayland{"WAYLAND_DISPLAY", std::nullopt};
  ScopedEnv runtime{"XDG_RUNTIME_DIR", empty_runtime_dir.path().string()};
};

TEST(NoDisplayTest, TheBackendRefusesToRunUnseenUnlessAskedTo) {
  NoDisplay none;
  {
    ScopedEnv video("SDL_VIDEODRIVER", std::nullopt);
    ui::SdlBackend backend;
    // A window is asked for before the display is needed, as the game does.
    backend.CreateWindow("unseen", 10, 10);
    try {
      backend.WaitForDisplay();
      ADD_FAILURE() << "started without a display";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("no display")) << e.what();
    }
  }
  for (const char* asked : {"offscreen", "x11,offscreen"}) {
    ScopedEnv video("SDL_VIDEODRIVER", asked);
    ui::SdlBackend backend;
    const ui::WindowId window = backend.CreateWindow("unseen on purpose", 10, 10);
    backend.WaitForDisplay();
    backend.ShowWindow(window);
    EXPECT_EQ(backend.Scale(), 1) << asked;
  }
}

}  // namespace
