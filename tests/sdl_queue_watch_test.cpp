/*
 * Checks a watch that remembers when SDL's queue was found empty: MayHoldEvents says yes until
 * HoldsEvents has looked and found nothing, and a push from this or another thread turns it back
 * to yes.
 */
#include "ui/sdl/sdl_queue_watch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

// SDL's event queue alone, without a display.
class SdlQueueWatchTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  static void PushUserEvent() {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  static void TakeAll() {
    // Takes events one by one without pumping, so no new ones are gathered meanwhile.
    for (SDL_Event e; SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;) {
    }
  }
};

TEST_F(SdlQueueWatchTest, KnowsTheQueueEmptyOnlyOnceSdlFoundItSoAndNothingCameSince) {
  TakeAll();
  ui::SdlQueueWatch watch;
  // Nothing is known at first.
  EXPECT_TRUE(watch.MayHoldEvents());
  EXPECT_FALSE(watch.HoldsEvents());
  EXPECT_FALSE(watch.MayHoldEvents());

  PushUserEvent();
  EXPECT_TRUE(watch.MayHoldEvents());
  EXPECT_TRUE(watch.HoldsEvents());
  // Still there until someone takes it.
  EXPECT_TRUE(watch.MayHoldEvents());
  EXPECT_TRUE(watch.HoldsEvents());

  TakeAll();
  // Taking events does not tell the watch, so it still says maybe until HoldsEvents looks again.
  EXPECT_TRUE(watch.MayHoldEvents());
  EXPECT_FALSE(watch.HoldsEvents());
  EXPECT_FALSE(watch.MayHoldEvents());
}

TEST_F(SdlQueueWatchTest, SeesWhatAnotherThreadQueues) {
  TakeAll();
  ui::SdlQueueWatch watch;
  ASSERT_FALSE(watch.HoldsEvents());
  // Joined at once, so the push is complete before the watch is asked.
  std::thread(PushUserEvent).join();
  EXPECT_TRUE(watch.MayHoldEvents());
  EXPECT_TRUE(watch.HoldsEvents());
}

}  // namespace
