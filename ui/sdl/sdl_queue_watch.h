#pragma once

#include <SDL.h>

#include <atomic>

namespace ui {

// Knows, without asking SDL, that its queue still holds nothing: SDL shows every event it queues
// to its watchers first. An idle tick then need not lock SDL's queue to find it empty. An event
// another thread queues just as the queue is found empty waits for the next pump, within a second;
// only audio device notices come from other threads, and the game ignores them.
class SdlQueueWatch {
 public:
  SdlQueueWatch();
  ~SdlQueueWatch();
  SdlQueueWatch(const SdlQueueWatch&) = delete;
  SdlQueueWatch& operator=(const SdlQueueWatch&) = delete;

  // False only when nothing has been queued since the queue was last found empty here.
  bool MayHoldEvents() const { return queued_.load(std::memory_order_acquire); }
  // Whether the queue holds an event (poll sentinels aside); SDL is asked only when one may
  // have been queued since the last time it held none.
  bool HoldsEvents();

 private:
  static int Noticed(void* self, SDL_Event* event);

  std::atomic<bool> queued_{true};
};

}  // namespace ui
