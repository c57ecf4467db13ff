#pragma once

#include <SDL.h>

#include <atomic>

namespace ui {

// Knows, without asking SDL, that its queue still holds nothing: every event SDL queues passes
// here first. An idle tick then need not lock SDL's queue to find it empty.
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
