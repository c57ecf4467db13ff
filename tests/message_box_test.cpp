#include "ui/message_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/test_backend.h"
#include "ui/application.h"

namespace {

// A box drawn inside the game breaks its lines to fit on it; a box of its own keeps its width.
TEST(MessageBoxTest, ABoxDrawnInsideTheGameFitsOnIt) {
  const std::string text(120, 'x');
  struct Case {
    std::optional<ui::Size> limit;
    int width;
  };
  for (const Case& c : {Case{std::nullopt, 472}, Case{ui::Size{368, 364}, 368}}) {
    test_support::TestBackend backend;
    backend.box_limit = c.limit;
    ui::Application app(backend);
    ui::MessageBoxForm box(app, "ころも", text, ui::MessageBoxForm::Kind::Ok);
    EXPECT_EQ(backend.windows.at(box.Window()).width, c.width)
        << (c.limit ? "inside the game" : "a window of its own");
  }
}

}  // namespace
