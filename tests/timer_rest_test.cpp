/*
 * Checks that a timer allowed to rest stops waking the program after a tick and, once something
 * happens, ticks again on its old phase. The tests run an Application over a TestBackend, moving
 * its clock by running to a time, sleeping, scheduling events or setting it outright. OnTimer
 * records when each tick came, and the backend's count of waits shows whether the program slept
 * through the gap.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/test_backend.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/message_box.h"
#include "ui/timer.h"

namespace {

// A timer of 50 ms that may always rest, beside two windows.
struct RestingTimer {
  RestingTimer() {
    main.Show();
    other.Show();
    timer.Interval = 50;
    timer.OnTimer = [this] { ticks.push_back(app.Now()); };
    timer.MayRest = [] { return true; };
    timer.SetEnabled(true);
  }
  void RunUntil(std::int64_t time) {
    app.RunUntil(time, [] { return false; });
  }
  ui::Event To(const ui::Form& form, ui::Event::Type type, bool forced = false) {
    ui::Event event;
    event.window = form.Window();
    event.type = type;
    event.forced = forced;
    return event;
  }

  // The order matters: app refers to backend, and the windows and timer to app, so each is
  // destroyed before what it refers to.
  test_support::TestBackend backend;
  ui::Application app{backend};
  ui::Form main{app, "main", 100, 100};
  ui::Form other{app, "other", 100, 100};
  ui::TTimer timer{app};
  std::vector<std::int64_t> ticks;
};

// What wakes it, at 1234: it ticks again on its old phase, once.
struct Case {
  std::string what;
  std::function<void(RestingTimer&)> wake_at_1234;
};

TEST(TimerRestTest, RestsAfterATickUntilSomethingHappensThenTicksOnItsPhase) {
  const std::vector<Case> cases = {
      {"an event reaches a window",
       [](RestingTimer& t) {
         t.backend.Schedule(1234, t.To(t.main, ui::Event::Type::MouseMove));
         t.RunUntil(1240);
       }},
      {"a handler sleeps",
       [](RestingTimer& t) {
         t.RunUntil(1200);
         t.app.Sleep(34);
       }},
      {"a box closes",
       [](RestingTimer& t) {
         // Closed by another timer, so that no event reaches a window.
         ui::MessageBoxForm box(t.app, "", "", ui::MessageBoxForm::Kind::Ok);
         ui::TTimer closer(t.app);
         // Enabled at 1000, it comes due at 1234, inside RunModal.
         closer.Interval = 1234 - 1000;
         closer.OnTimer = [&] { box.Close(); };
         t.RunUntil(1000);
         closer.SetEnabled(true);
         t.app.RunModal(box);
       }},
      {"a close request",
       [](RestingTimer& t) {
         t.backend.Schedule(1234, t.To(t.other, ui::Event::Type::CloseRequest));
         t.RunUntil(1240);
         EXPECT_TRUE(t.other.Closed());
       }},
      {"a signal while a box is open",
       [](RestingTimer& t) {
         ui::MessageBoxForm box(t.app, "", "", ui::MessageBoxForm::Kind::Ok);
         t.RunUntil(1000);
         // The forced request is for the window under the box, and RunModal must return at that
         // moment.
         t.backend.Schedule(1234, t.To(t.main, ui::Event::Type::CloseRequest, true));
         t.app.RunModal(box);
         EXPECT_EQ(t.app.Now(), 1234) << "the box gave way";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestingTimer t;
    t.RunUntil(1000);
    EXPECT_EQ(t.ticks, std::vector<std::int64_t>{50}) << "asleep after its first tick";
    // A timer that did not rest would tick four times between 1000 and 1234, and so add more waits
    // than allowed.
    const int waits = t.backend.waits;
    c.wake_at_1234(t);
    EXPECT_LE(t.backend.waits - waits, 2) << "no waking meanwhile";
    t.RunUntil(5000);
    // 1250 is the first multiple of 50 after 1234; a phase begun at the wake would give 1284.
    EXPECT_EQ(t.ticks, (std::vector<std::int64_t>{50, 1250})) << "the phase of 50, 100, ...";
  }
}

TEST(TimerRestTest, ATickDueAsSomethingHappensComesAfterIt) {
  RestingTimer t;
  t.RunUntil(100);
  // 1250 is itself a multiple of 50, so the tick is due at once and must not slip to 1300.
  t.backend.Schedule(1250, t.To(t.main, ui::Event::Type::MouseMove));
  t.RunUntil(5000);
  EXPECT_EQ(t.ticks, (std::vector<std::int64_t>{50, 1250}));
}

TEST(TimerRestTest, AnEnabledTimerTicksOnItsNewPhase) {
  RestingTimer t;
  t.RunUntil(1000);
  t.timer.SetEnabled(false);
  t.backend.SetNow(1234);
  // Enabling starts a new phase: 1234 + 50 = 1284, not 1250.
  t.timer.SetEnabled(true);
  t.RunUntil(1300);
  EXPECT_EQ(t.ticks, (std::vector<std::int64_t>{50, 1284}));
}

}  // namespace
